# Installing and packaging: the program and its modules (stripped), a
# bash completion and a desktop entry, and `cpack -G DEB` for a Debian
# package of all of it.  Included at the end of the top-level CMakeLists.

include(GNUInstallDirs)

# The installed program and its document modules carry no symbols,
# whatever the build type: a user runs them, a developer debugs in the
# build tree.  Stripped at install time, so that `cmake --install build
# --prefix ...` strips the copies under that prefix.
if(CMAKE_STRIP)
  install(CODE "
    foreach(file \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:quillmark>\"
                 \"lib/quillmark/$<TARGET_FILE_NAME:quillmark_office>\"
                 \"lib/quillmark/$<TARGET_FILE_NAME:quillmark_pdf>\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                      RESULT_VARIABLE qm_strip_status)
      if(NOT qm_strip_status EQUAL 0)
        message(FATAL_ERROR \"stripping the installed \${file} failed\")
      endif()
    endforeach()")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillmark.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME quillmark)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quillmark)

set(QM_PACKAGE_CONTACT "Quillmark developers <quillmark@example.org>" CACHE STRING
    "The Maintainer of the Debian package")

set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QM_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write school psychological reports at a text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "At a terminal of 80 x 25 characters a school psychologist enters one
student's case (identification, test scores, check lists, notepads) and
Quillmark composes a narrative psychological report from it, as plain
text, in a word-processor form, or as a DOCX or ODT document.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages, as dpkg-shlibdeps finds them from the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing goes through `lp`, and the PDF is set in the Liberation fonts;
# the program runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, fonts-liberation2")
include(CPack)
