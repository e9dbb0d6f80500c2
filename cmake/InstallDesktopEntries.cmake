# Run at install time (install(CODE) in app/CMakeLists.txt): writes the menu entry with the
# launcher's path under the prefix being installed into, which `cmake --install --prefix` and a
# package build choose only then. Needs PELLMARK_SOURCE_DIR, PELLMARK_ENTRY_DIR (where the entry
# is written) and PELLMARK_BINDIR (relative to the prefix, or absolute).
# A relative prefix (cmake --install BUILD --prefix DIR) is taken from the current directory, as the
# files themselves are.
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(IS_ABSOLUTE "${PELLMARK_BINDIR}")
    set(PELLMARK_LAUNCHER "${PELLMARK_BINDIR}/pellmark-launch")
else()
    set(PELLMARK_LAUNCHER "${_prefix}/${PELLMARK_BINDIR}/pellmark-launch")
endif()
configure_file("${PELLMARK_SOURCE_DIR}/resources/pellmark.desktop.in"
    "${PELLMARK_ENTRY_DIR}/pellmark.desktop" @ONLY)
