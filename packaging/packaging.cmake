# Installation and the Debian package: the programs in bin/, the
# installation data in share/orvo, the desktop entry with its icon, the
# manual pages, the bash completion and the user guide in share/doc/orvo.
# The programs find everything relative to their own place (see
# src/core/sys/install_layout.h); the build tree is marked for them by
# orvo-build-tree.txt, which is never installed.

include(GNUInstallDirs)
# Debian keeps a package's documents under its own name.
set(ORVO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orvo)

set(ORVO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ORVO_GEN_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ORVO_GEN_DIR})

install(TARGETS orvo orvo-batch orvo-tabview orvo-launch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/install/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvo)
install(FILES ${ORVO_PACKAGING_DIR}/orvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVO_PACKAGING_DIR}/icons/orvo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ORVO_PACKAGING_DIR}/orvo-batch.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME orvo-batch)
install(FILES ${ORVO_PACKAGING_DIR}/copyright DESTINATION ${ORVO_DOC_DIR})

# Compressed as Debian wants them, without a time stamp (gzip -n).
find_program(ORVO_GZIP gzip REQUIRED)
set(ORVO_GZIPPED)
foreach(page orvo.1 orvo-batch.1 orvo-tabview.1 orvo-launch.1)
  add_custom_command(OUTPUT ${ORVO_GEN_DIR}/${page}.gz
    COMMAND ${ORVO_GZIP} -9n -c ${ORVO_PACKAGING_DIR}/man/${page} > ${ORVO_GEN_DIR}/${page}.gz
    DEPENDS ${ORVO_PACKAGING_DIR}/man/${page} VERBATIM)
  list(APPEND ORVO_GZIPPED ${ORVO_GEN_DIR}/${page}.gz)
  install(FILES ${ORVO_GEN_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${ORVO_GEN_DIR}/changelog.gz
  COMMAND ${ORVO_GZIP} -9n -c ${ORVO_PACKAGING_DIR}/changelog > ${ORVO_GEN_DIR}/changelog.gz
  DEPENDS ${ORVO_PACKAGING_DIR}/changelog VERBATIM)
list(APPEND ORVO_GZIPPED ${ORVO_GEN_DIR}/changelog.gz)
install(FILES ${ORVO_GEN_DIR}/changelog.gz DESTINATION ${ORVO_DOC_DIR})

# The icon's pictures, drawn from the SVG (Debian: librsvg2-bin).
set(ORVO_ICON_PNGS)
find_program(ORVO_RSVG rsvg-convert)
if(ORVO_RSVG)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${ORVO_GEN_DIR}/icons/${size}x${size}/orvo.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVO_GEN_DIR}/icons/${size}x${size}
      COMMAND ${ORVO_RSVG} -w ${size} -h ${size} ${ORVO_PACKAGING_DIR}/icons/orvo.svg -o ${png}
      DEPENDS ${ORVO_PACKAGING_DIR}/icons/orvo.svg VERBATIM)
    list(APPEND ORVO_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: the package gets the SVG icon only")
endif()

# The user guide: docs/prirucka/*.md in the order of their names, one HTML
# page with its pictures, beside the programs of the build tree as an
# installation has it in share/doc/orvo (Debian: pandoc).
file(GLOB ORVO_GUIDE_CHAPTERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/prirucka/*.md)
list(SORT ORVO_GUIDE_CHAPTERS)
file(GLOB ORVO_GUIDE_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/prirucka/obrazky/*.png)
set(ORVO_GUIDE_DIR ${CMAKE_BINARY_DIR}/prirucka)
find_program(ORVO_PANDOC pandoc)
set(ORVO_GUIDE_OUTPUTS)
if(ORVO_PANDOC AND ORVO_GUIDE_CHAPTERS)
  add_custom_command(OUTPUT ${ORVO_GUIDE_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVO_GUIDE_DIR}/obrazky
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVO_GUIDE_PICTURES} ${ORVO_GUIDE_DIR}/obrazky
    COMMAND ${ORVO_PANDOC} --standalone --toc --toc-depth=2 --number-sections
            --variable lang=cs --metadata "title=Orvo - příručka uživatele" --metadata "toc-title=Obsah"
            --css prirucka.css --resource-path ${CMAKE_SOURCE_DIR}/docs/prirucka
            -f markdown -t html5 -o ${ORVO_GUIDE_DIR}/index.html ${ORVO_GUIDE_CHAPTERS}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/prirucka/prirucka.css
            ${ORVO_GUIDE_DIR}/prirucka.css
    DEPENDS ${ORVO_GUIDE_CHAPTERS} ${ORVO_GUIDE_PICTURES} ${CMAKE_SOURCE_DIR}/docs/prirucka/prirucka.css
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/docs/prirucka VERBATIM)
  list(APPEND ORVO_GUIDE_OUTPUTS ${ORVO_GUIDE_DIR}/index.html)
  install(DIRECTORY ${ORVO_GUIDE_DIR}/ DESTINATION ${ORVO_DOC_DIR}/prirucka)
else()
  message(WARNING "pandoc not found: the user guide is not built and not installed")
endif()

add_custom_target(orvo_package_files ALL
  DEPENDS ${ORVO_GZIPPED} ${ORVO_ICON_PNGS} ${ORVO_GUIDE_OUTPUTS})

# The Debian package: cpack -G DEB in the build tree.
set(CPACK_PACKAGE_NAME orvo)
set(CPACK_PACKAGE_VENDOR "Orvo")
set(CPACK_PACKAGE_CONTACT "Orvo developers <orvo@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "double-entry accounting for plants, administrations and cost centres")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvo is a double-entry accounting desktop application for organisations\n\
split into plants, administrations and cost centres: code lists, documents,\n\
accumulations from sibling systems, month-end and year-end close, the\n\
journal, the general ledger, balance developments, saldo-konto and\n\
statements. The windows are Czech. orvo-batch runs the same operations\n\
from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/orvo")
set(CPACK_GENERATOR DEB)
include(CPack)
