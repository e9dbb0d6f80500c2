# What an installed Pellmark brings beside its programs (metainfo, man pages, copyright and
# changelog), and the Debian package that scripts/package.sh makes of the installed tree with
# CPack. The package depends on what dpkg-shlibdeps finds the programs linked to (libical among
# them: the calendar module the program loads with dlopen is linked to it), and on what they load
# only at run time, which it cannot see: ICU and libcanberra (dlopen) and Qt's X11 and Wayland
# platform plugins.

install(FILES ${CMAKE_SOURCE_DIR}/resources/org.pellmark.Pellmark.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the changelog compressed as Debian keeps them (without a time stamp), pellmark-launch
# pointing at the program's page.
set(_docs ${CMAKE_BINARY_DIR}/installed-docs)
file(MAKE_DIRECTORY ${_docs})
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${_docs}/changelog @ONLY)
set(_compressed)
foreach(_doc ${CMAKE_SOURCE_DIR}/docs/man/pellmark.1 ${CMAKE_SOURCE_DIR}/docs/man/pellmark-qdb.1
        ${_docs}/changelog)
    get_filename_component(_name ${_doc} NAME)
    add_custom_command(OUTPUT ${_docs}/${_name}.gz
        COMMAND gzip -9 -n -c ${_doc} > ${_docs}/${_name}.gz DEPENDS ${_doc} VERBATIM)
    list(APPEND _compressed ${_docs}/${_name}.gz)
endforeach()
add_custom_target(pellmark_docs ALL DEPENDS ${_compressed})
file(CREATE_LINK pellmark.1.gz ${_docs}/pellmark-launch.1.gz SYMBOLIC)
install(FILES ${_docs}/pellmark.1.gz ${_docs}/pellmark-qdb.1.gz ${_docs}/pellmark-launch.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_docs}/changelog.gz ${CMAKE_SOURCE_DIR}/cmake/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The one deliberate exception to Debian's rules that lintian would report, in a build for the
# package's prefix only.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pellmark)
endif()

# The Debian package holding the real file behind a library path; fallback when there is none
# (a library not installed from a package).
function(pellmark_owning_package out library fallback)
    set(_owner ${fallback})
    file(REAL_PATH "${library}" _real)
    execute_process(COMMAND dpkg-query -S "${_real}" OUTPUT_VARIABLE _found
        RESULT_VARIABLE _status ERROR_QUIET)
    if(_status EQUAL 0 AND _found MATCHES "^([^:, ]+)")
        set(_owner ${CMAKE_MATCH_1})
    endif()
    set(${out} ${_owner} PARENT_SCOPE)
endfunction()

list(GET CANBERRA_LINK_LIBRARIES 0 _canberra)
pellmark_owning_package(_icu_package "${ICU_I18N_LIBRARY}" libicu72)
pellmark_owning_package(_canberra_package "${_canberra}" libcanberra0)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellmark)
set(CPACK_PACKAGE_VENDOR "Pellmark developers")
set(CPACK_PACKAGE_CONTACT "Pellmark developers <pellmark@pellmark.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reminders, alarms and a monthly calendar in the notification area")
# The long description, in lines that fit an 80-column terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Pellmark sits in the notification area of the desktop. When it starts it"
    "brings up every reminder that is due or was missed since the last run, and"
    "while it runs it fires alarms at their minute. It keeps a printable monthly"
    "calendar, event types with pictures and sounds, and a small address book;"
    "it reads and writes iCalendar files and vCards."
    "The command-line tool pellmark-qdb reads, changes and repairs its data files.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${_icu_package}, ${_canberra_package}, qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sound-theme-freedesktop")
include(CPack)
