// The desk from the windows: each "Definicni soubory" item in its editor
// (read-only until "Povolit", saved), the help of the document window
// beside it with a second help refused, the calculator whose result F5
// copies into an amount, and the expression window, the calendar and the
// clock; a picture of each window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/accounting/uct_dokl.h"
#include "core/app/desk_menu.h"
#include "core/app/main_window.h"
#include "core/output/rtf_text.h"
#include "core/sys/text.h"
#include "gui/accounting/uct_dokl_window.h"
#include "gui/app/main_window.h"
#include "gui/desk/desk_host.h"
#include "gui/desk/desk_windows.h"
#include "gui/desk/text_editor_window.h"
#include "gui/gui_support.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

// DeskWindows adds nothing to GuiScratch. Each test gets its own fixture, so it also gets fresh
// scratch drives, a modal driver and an app slot.
class DeskWindows : public GuiScratch {};

TEST_F(DeskWindows, DefinitionFilesOpenReadOnlyAndSave) {
  // Only the two .Def files are written here. UctInic.TXT, the first item, comes from
  // PutInstallation, which StartLoggedIn runs before the app starts.
  Put("D:\\LOrvo\\DefSoub\\VykZVysl.Def", "Vysledovka\r\nR1 = SU[6]-SU[5]\r\n");
  Put("D:\\LOrvo\\DefSoub\\VykZRozv.Def", "Rozvaha\r\nR1 = SU[0]\r\n");
  gui::OrvoApp& running = StartLoggedIn();
  // Each item ties a menu action to two things: the file name its editor's title must contain, and
  // the screenshot name.
  struct Item {
    MenuAction action;
    const char* file;
    const char* shot;
  };
  const Item items[] = {{MenuAction::DefInic, "UctInic.TXT", "desk_editor_init_file"},
                        {MenuAction::DefVysl, "VykZVysl.Def", "desk_editor_profit_and_loss"},
                        {MenuAction::DefRozv, "VykZRozv.Def", "desk_editor_balance_sheet"}};
  for (const Item& item : items) {
    QString text;
    bool readOnly = false;
    // The step is queued before the action fires. The driver hands it to the next visible modal
    // window, so the editor has to open modally for the step to run at all.
    driver.Step([&](QWidget* w) {
      auto* editor = qobject_cast<gui::TextEditorWindow*>(w);
      ASSERT_NE(editor, nullptr) << w->metaObject()->className();
      EXPECT_TRUE(editor->windowTitle().contains(QString::fromLatin1(item.file))) << editor->windowTitle().toStdString();
      // Values are copied out of the step so the checks after it can report them against the file
      // name once the editor is gone.
      readOnly = editor->Editor()->isReadOnly();
      text = editor->Editor()->toPlainText();
      Screenshot(editor, item.shot);
      // Closing ends this step's window, so the next item's trigger opens a new editor for the
      // next queued step.
      editor->close();
    });
    running.mainWindow()->ActionOf(item.action)->trigger();
    // The wait lets events run until the driver reports its steps done. It fails the test if that
    // never happens within the timeout.
    ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
    EXPECT_TRUE(readOnly) << item.file;
    EXPECT_FALSE(text.isEmpty()) << item.file;
  }

  // "Povolit", an edit, Ctrl+S: the definition is written with CR LF.
  driver.Step([&](QWidget* w) {
    auto* editor = qobject_cast<gui::TextEditorWindow*>(w);
    ASSERT_NE(editor, nullptr) << w->metaObject()->className();
    QTest::keyClick(editor->Editor(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(editor->Editor()->isReadOnly());
    // End lies after the original trailing CR LF, so "R2 = 1" becomes a third line.
    editor->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->Editor(), QStringLiteral("R2 = 1"));
    QTest::keyClick(editor->Editor(), Qt::Key_S, Qt::ControlModifier);
    editor->close();
  });
  running.mainWindow()->ActionOf(MenuAction::DefRozv)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
  // Host maps the logical D: path onto the scratch directory, so these are the bytes the editor
  // wrote.
  EXPECT_EQ(ReadHostFile(Host("D:\\LOrvo\\DefSoub\\VykZRozv.Def")), "Rozvaha\r\nR1 = SU[0]\r\nR2 = 1");
}

TEST_F(DeskWindows, HelpCalculatorAndF5FromTheDocumentWindow) {
  // The demo company replaces StartLoggedIn's minimal installation. The start-up steps are then
  // repeated by hand, with each one asserted.
  InstallDemoCompany("Demo2016");
  app = MakeApp();
  driver.Login("Admin", "Demo2016");
  ASSERT_TRUE(app->Start({"D:"}));
  ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone() || app->Ended(); }));
  ASSERT_FALSE(app->Ended()) << app->EndReason();
  driver.boxes.clear();

  QString helpText, taken;
  bool headingBold = false;
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::UctDoklWindow*>(w);
    ASSERT_NE(window, nullptr) << w->metaObject()->className();
    window->activateWindow();
    // Waiting for activation makes the later clicks and keys reach this window rather than the
    // main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The help beside the document window; a second one is refused.
    QTest::mouseClick(window->Button("Help"), Qt::LeftButton);
    // The click returns while the help is still open, so the help is shown without a modal loop of
    // its own. That is why the step can read it here.
    gui::TextEditorWindow* help = app->desk().Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(WaitFor([&] { return help->isVisible(); }));
    helpText = help->Editor()->toPlainText();
    // The heading of the help document keeps its bold type.
    headingBold = help->Editor()->document()->begin().begin().fragment().charFormat().fontWeight() > QFont::Normal;
    Screenshot(help, "desk_help_documents");
    QTest::mouseClick(window->Button("Help"), Qt::LeftButton);
    help->close();
    EXPECT_FALSE(help->isVisible());

    // 7 + 5 = on the calculator, then F5 in the debit column.
    QTest::mouseClick(window->Button("Kalkulacka"), Qt::LeftButton);
    gui::CalculatorWindow* calc = app->desk().Calculator();
    ASSERT_TRUE(WaitFor([&] { return calc->isVisible(); }));
    for (char key : std::string("7+5=")) calc->Press(key);
    // The calculator shows five decimals with a comma, so 7 + 5 reads "12,00000".
    EXPECT_EQ(calc->ResultShown().trimmed(), QStringLiteral("12,00000"));
    Screenshot(calc, "desk_calculator");
    window->activateWindow();
    gui::GridView* grid = window->RowsGrid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 8));
    QTest::keyClick(grid, Qt::Key_F5);
    // The value is read from the window's model rather than the view, with Trim removing the
    // cell's padding.
    taken = QString::fromStdString(Trim(window->model().Grid().Cell(0, 8)));

    QTest::mouseClick(window->Button("AritVyraz"), Qt::LeftButton);
    gui::ExpressionWindow* expression = app->desk().Expression();
    ASSERT_TRUE(WaitFor([&] { return expression->isVisible(); }));
    expression->ExpressionField()->setText(QStringLiteral("(1+2)*3"));
    // Compute is called directly rather than through a key. (1+2)*3 gives 9, shown like the
    // calculator with five decimals.
    expression->Compute();
    EXPECT_EQ(expression->ResultShown().trimmed(), QStringLiteral("9,00000"));
    Screenshot(expression, "desk_expression");
    QTest::mouseClick(window->Button("Datum"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return app->desk().Calendar()->isVisible(); }));
    Screenshot(app->desk().Calendar(), "desk_calendar");
    QTest::mouseClick(window->Button("Cas"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return app->desk().Clock()->isVisible(); }));
    // The expected time depends on the fixture's clock, which MakeApp hands to the app, and not on
    // the wall time.
    EXPECT_EQ(app->desk().Clock()->Shown(), QStringLiteral("10:20:30"));
    Screenshot(app->desk().Clock(), "desk_clock");

    // Yes is queued before Escape, so the question raised on leaving the document window gets Yes.
    // Without it the driver would fall back to Ok or No.
    driver.Answer(QMessageBox::Yes);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);
  });
  app->mainWindow()->ActionOf(MenuAction::DataObraty)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
  EXPECT_TRUE(helpText.contains(QString::fromUtf8("Klávesy v řádcích"))) << helpText.toStdString();
  EXPECT_TRUE(headingBold);
  EXPECT_EQ(taken, QStringLiteral("12,00"));
  ASSERT_GE(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Uzavrete predeslou napovedu, a akci opakujte."));
  EXPECT_EQ(driver.boxes[0].title, QStringLiteral("Napovedu nelze otevrit !"));
}

TEST_F(DeskWindows, RichTextKeepsItsFormatsWhenEdited) {
  const std::string file = "D:\\LOrvo\\Dokum\\Zkouska.Rtf";
  Put(file, "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24\\b Tu\\'e8n\\'e9\\b0  oby\\'e8ejn\\'e9\\par druh\\'fd}");
  StartLoggedIn();
  app->desk().ShowHelp("Zkouska");
  gui::TextEditorWindow* help = app->desk().Help();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(WaitFor([&] { return help->isVisible(); }));
  QTextEdit* edit = help->Editor();
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Tučné obyčejné\ndruhý"));

  // "Povolit", then the second word in italics (what the font dialog's
  // choice does to the selection) and Ctrl+S.
  QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
  QTextCursor cursor = edit->textCursor();
  // Positions 6 to 14 select the second word of the first line. The first word and its space take
  // 0 to 5, and the second word's 8 letters end at 14.
  cursor.setPosition(6);
  cursor.setPosition(14, QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
  QTextCharFormat italic;
  italic.setFontItalic(true);
  // Merging adds italic to the selection without clearing its other properties. So the word stays
  // not bold and keeps Arial at 24 half-points.
  edit->mergeCurrentCharFormat(italic);
  // A rich-text file put in at the end of the first line keeps its bold.
  Put("D:\\Vlozit.Rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24  a {\\b tu\\'e8n\\'fd}\\par}");
  // Position 14 is the end of the first line, so the inserted runs land in paragraph 0 after the
  // italic word.
  cursor.setPosition(14);
  edit->setTextCursor(cursor);
  ASSERT_TRUE(help->InsertRtfFile("D:\\Vlozit.Rtf"));
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  Screenshot(help, "desk_editor_rich");
  help->close();

  // The saved file is parsed back with ReadRtf, so the checks are on paragraphs, runs and formats
  // rather than on exact RTF bytes.
  const RtfText saved = ReadRtf(ReadHostFile(Host(file)));
  ASSERT_EQ(saved.paragraphs.size(), 2u);
  const std::vector<RtfRun>& runs = saved.paragraphs[0].runs;
  // If the count differs, the whole saved document is printed through WriteRtf to show how the
  // runs came out.
  ASSERT_EQ(runs.size(), 5u) << WriteRtf(saved);
  EXPECT_EQ(runs[3].text, " a ");
  EXPECT_EQ(runs[4].text, "tučný");
  EXPECT_TRUE(runs[4].format.bold);
  EXPECT_EQ(runs[0].text, "Tučné");
  EXPECT_TRUE(runs[0].format.bold);
  EXPECT_EQ(runs[0].format.font, "Arial");
  EXPECT_EQ(runs[0].format.halfPoints, 24);
  EXPECT_EQ(runs[1].text, " ");
  EXPECT_EQ(runs[2].text, "obyčejné");
  EXPECT_TRUE(runs[2].format.italic);
  EXPECT_FALSE(runs[2].format.bold);
  EXPECT_EQ(saved.paragraphs[1].Text(), "druhý");
}

}  // namespace
}  // namespace orvo::test
