# Run by `cmake --install` (and cpack): writes the desktop entry for the
# prefix being installed to, which is known only then (--prefix), and
# installs it. Expects DOTS_DESKTOP_TEMPLATE, DOTS_DESKTOP_FOLDER (in the
# build folder), DOTS_APP_ID, DOTS_BINDIR and DOTS_DATADIR from the install
# script.

# The desktop entry's Exec rules: an argument with a space or another
# reserved character is quoted, and inside the quotes ", `, $ and \ take a
# backslash; the value being a desktop string, each backslash is then
# doubled, and % is written %%.
function(dots_desktop_exec_argument path out)
  set(quoted "${path}")
  if(quoted MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    set(quoted "\"${quoted}\"")
  endif()
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

if(IS_ABSOLUTE "${DOTS_BINDIR}")
  set(dots_binary "${DOTS_BINDIR}/dots")
else()
  set(dots_binary "${CMAKE_INSTALL_PREFIX}/${DOTS_BINDIR}/dots")
endif()
# A relative --prefix is taken from the folder the install was started in.
get_filename_component(dots_binary "${dots_binary}" ABSOLUTE)
if(dots_binary MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix has a line break, which a desktop entry cannot hold: ${dots_binary}")
endif()
dots_desktop_exec_argument("${dots_binary}" DOTS_DESKTOP_EXEC)
string(REPLACE "\\" "\\\\" DOTS_DESKTOP_TRYEXEC "${dots_binary}")
# One file for each place installed to: installs and packages made at once
# (cpack's among them) do not write over each other's.
string(MD5 dots_place "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(dots_entry "${DOTS_DESKTOP_FOLDER}/desktop-${dots_place}/${DOTS_APP_ID}.desktop")
configure_file("${DOTS_DESKTOP_TEMPLATE}" "${dots_entry}" @ONLY)
if(IS_ABSOLUTE "${DOTS_DATADIR}")
  set(dots_applications "${DOTS_DATADIR}/applications")
else()
  set(dots_applications "${CMAKE_INSTALL_PREFIX}/${DOTS_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${dots_applications}" TYPE FILE FILES "${dots_entry}")
