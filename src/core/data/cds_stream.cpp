/*
 * Reads a dataset file record by record in fixed-size blocks and checks it the same way a whole
 * load does. Open reads the header and field descriptions into head_ and block_, and starts the
 * running checksum sum_. A file that is not binary, or that has memo fields, is instead loaded
 * whole and marked by whole_. ForEachBlock then either hands that whole table once or calls
 * Stream. Stream refills block_ from the file, checks the memo area and the trailer, and reports
 * any bad record last. Open must come before ForEachBlock. CdsFileIsSound runs the same pass with
 * messages captured instead of shown.
 */
#include "core/data/cds_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/data/cds_file.h"
#include "core/data/little_endian.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"

namespace orvo {

namespace {

// DOS error 8, "not enough memory", as the whole load reports it.
constexpr int kNotEnoughMemory = 8;

// True when any field is a memo; such a table is loaded whole, because its memo values follow all
// the records.
bool HasMemoField(const Dataset& ds) {
  for (const FieldDef& f : ds.Fields()) {
    if (f.type == FieldType::Memo) return true;
  }
  return false;
}

// Keeps the last message instead of showing it.
class QuietUi final : public Ui {
 public:
  // Only the last text is kept, so a caller sees the final report of a failed pass.
  void Message(MessageKind, std::string_view text, std::string_view) override { last = std::string(text); }
  // Every question is declined, so a check never takes an optional path that needs a user's
  // consent.
  Answer Ask(MessageKind, std::string_view text, std::string_view) override {
    last = std::string(text);
    return Answer::No;
  }
  std::string last;
};

}  // namespace

bool CdsFileIsSound(Env& env, std::string_view name, std::string* why) {
  QuietUi quiet;
  // Shares the file system and clock with `env` but routes every message to `quiet`.
  Env silent{quiet, env.fs, env.clock};
  CdsRecordStream file(silent);
  // The callback is empty: only the checks made on the way matter.
  if (file.Open(name) && file.ForEachBlock([](const Dataset&, uint64_t) {})) return true;
  if (why != nullptr) {
    // Keeps the text after the last blank-line break, e.g. "A\r\rB" gives "B"; without a break the
    // whole text is kept.
    const size_t at = quiet.last.rfind("\r\r");
    *why = at == std::string::npos ? quiet.last : quiet.last.substr(at + 2);
  }
  return false;
}

// Resets all per-file state first, so a reused stream does not mix files or checksums.
bool CdsRecordStream::Open(std::string_view name) {
  name_ = std::string(name);
  whole_ = false;
  head_ = {};
  sum_ = Checksum64();
  file_ = DosFile();
  if (!FileExistsOrSay(env_, name)) return false;
  int io = 0;
  file_ = env_.fs.Open(name, DosFile::Mode::Read, &io);
  if (!file_.IsOpen()) {
    // Falls back to the generic read-fault code when the open reported no code.
    ErrorBox(env_, UnreadableFileText(name, io != 0 ? io : kIoReadFault));
    return false;
  }
  char magic[sizeof kCdsMagic] = {};
  // A file too short for the magic, or without it, takes the whole-load path below.
  const bool binary = file_.Read(magic, sizeof magic) == sizeof magic &&
                      HasCdsMagic(std::string_view(magic, sizeof magic));
  if (binary) {
    // ReadCdsHead reads from the start of the file, so the peeked magic bytes are read again
    // through the source.
    if (!file_.Seek(0)) {
      ErrorBox(env_, UnreadableFileText(name, kIoReadFault));
      return false;
    }
    DosFileSource source(file_);
    std::string why;
    bool ok = false;
    try {
      ok = ReadCdsHead(source, sum_, block_, &head_, why);
    } catch (const std::bad_alloc&) {
      ErrorBox(env_, UnreadableFileText(name, kNotEnoughMemory));
      return false;
    }
    if (!ok) {
      // An I/O error code from the source takes precedence over the damage text in `why`.
      ErrorBox(env_, source.LastError() != 0 ? UnreadableFileText(name, source.LastError())
                                             : DamagedFileText(name, why));
      return false;
    }
    // Lets field-range errors name this file.
    block_.SetOrigin(name_);
    // Binary and memo-free: the file stays open, positioned after the header, for Stream.
    if (!HasMemoField(block_)) return true;
  }
  // The XML form and memo values need the whole table.
  file_ = DosFile();
  whole_ = true;
  if (!LoadCdsFile(env_, name, block_)) return false;
  head_ = {};
  // Only the record count is kept, so RecordCount still works; stride and memo sizes stay zero and
  // are not used in whole mode.
  head_.recordCount = static_cast<uint64_t>(block_.RecordCount());
  return true;
}

bool CdsRecordStream::ForEachBlock(const std::function<void(const Dataset&, uint64_t)>& each) {
  if (whole_) {
    // The whole table is one block starting at record 0; this path can run again.
    each(block_, 0);
    return true;
  }
  if (!file_.IsOpen()) return false;
  bool ok = false;
  try {
    ok = Stream(each);
  } catch (const std::bad_alloc&) {
    ErrorBox(env_, UnreadableFileText(name_, kNotEnoughMemory));
    ok = false;
  }
  // The buffer is freed and the file closed whatever the result, so a second streaming call
  // returns false at the IsOpen check.
  block_.Discard();
  file_ = DosFile();
  return ok;
}

bool CdsRecordStream::Stream(const std::function<void(const Dataset&, uint64_t)>& each) {
  DosFileSource source(file_);
  std::string why;
  auto fail = [&]() {
    ErrorBox(env_, source.LastError() != 0 ? UnreadableFileText(name_, source.LastError())
                                           : DamagedFileText(name_, why));
    return false;
  };
  // Every record and memo byte passes through here into sum_; the trailer is read directly and is
  // not summed.
  auto read = [&](void* buffer, size_t size) {
    if (!source.Read(buffer, size)) return false;
    sum_.Update(buffer, size);
    return true;
  };
  const uint64_t total = head_.recordCount;
  const size_t stride = head_.stride;
  // Records per block, at least one. E.g. 4 MiB (4194304 bytes) with stride 100 gives 41943; a
  // stride larger than the block gives 1.
  const uint64_t per = std::max<uint64_t>(1, blockBytes_ / stride);
  uint64_t loaded = std::min(per, total);
  if (!block_.PrepareLoad(loaded)) {
    why = "Chybny popis poli.";
    return fail();
  }
  // The layout built from the descriptions must have the stride the header declares.
  if (block_.RecordStride() != stride) {
    why = "Delka vety neodpovida popisu poli.";
    return fail();
  }
  // A bad record stops the blocks, but the rest is still read: a damaged
  // checksum is said first, as the whole load says it.
  uint64_t bad = 0;
  for (uint64_t first = 0; first < total;) {
    const uint64_t n = std::min(per, total - first);
    // Only the last, shorter block reallocates. E.g. 100000 records at 41943 per block give blocks
    // of 41943, 41943 and 16114.
    if (n != loaded) {
      if (!block_.PrepareLoad(n)) {
        why = "Chybny popis poli.";
        return fail();
      }
      loaded = n;
    }
    if (!read(block_.RecordBuffer(), static_cast<size_t>(n) * stride)) {
      why = "Soubor nelze precist.";
      return fail();
    }
    if (bad == 0) {
      if (const uint64_t b = block_.FirstBadRecord(); b != 0) {
        // FirstBadRecord counts from 1, so this is the 1-based file record, e.g. first 41943 and b
        // 3 give 41946.
        bad = first + b;
      } else {
        each(block_, first);
      }
    }
    first += n;
  }
  // The memo area holds no value this table uses, but must be sound.
  std::string memoArea(static_cast<size_t>(head_.memoBytes), '\0');
  if (!read(memoArea.data(), memoArea.size())) {
    why = "Soubor nelze precist.";
    return fail();
  }
  size_t at = 0;
  // Each memo entry is a 4-byte little-endian length and that many bytes. The entries must end
  // exactly at the end of the area; an overrun pushes `at` past the end. E.g. one entry of 6 bytes
  // fills a 10-byte area.
  for (uint64_t i = 0; i < head_.memoCount; ++i) {
    if (memoArea.size() - at < 4) {
      at = memoArea.size() + 1;
      break;
    }
    const uint32_t len = GetLe<uint32_t>(memoArea.data() + at);
    at += 4;
    if (memoArea.size() - at < len) {
      at = memoArea.size() + 1;
      break;
    }
    at += len;
  }
  if (at != memoArea.size()) {
    why = "Chybna oblast poznamek.";
    return fail();
  }
  char trailer[kCdsTrailerSize];
  if (!source.Read(trailer, sizeof trailer)) {
    why = "Soubor nelze precist.";
    return fail();
  }
  // The trailer holds the checksum in bytes 0..7 and the end magic from byte 8 on.
  if (std::memcmp(trailer + 8, kCdsEndMagic, sizeof kCdsEndMagic) != 0 || GetLe<uint64_t>(trailer) != sum_.Digest()) {
    why = "Chybna kontrolni suma.";
    return fail();
  }
  // A bad record is reported only once the checksum has passed.
  if (bad != 0) {
    why = "Chybna veta " + std::to_string(bad) + ".";
    return fail();
  }
  return true;
}

}  // namespace orvo
