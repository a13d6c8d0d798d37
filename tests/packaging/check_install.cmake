# Installs the build into a fresh prefix and checks what arrives there: exactly
# the expected files, icons rendered at the size their folder names, and a
# desktop entry whose program and icon are among the installed files.
# cmake -DBUILD_DIR=<build> -DPREFIX=<dir> -DEXPECTED=<list> -DAPP_ID=<id> -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  OUTPUT_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
set(missing ${expected})
set(extra ${installed})
if(installed)
  list(REMOVE_ITEM missing ${installed})
endif()
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "installed files differ from ${EXPECTED}\nmissing:\n  ${missing}\nunexpected:\n  ${extra}")
endif()

# A PNG's width and height are the two big-endian 32-bit numbers at offset 16.
foreach(file IN LISTS installed)
  if(file MATCHES "^share/icons/hicolor/([0-9]+)x([0-9]+)/apps/.*\\.png$")
    set(want_w ${CMAKE_MATCH_1})
    set(want_h ${CMAKE_MATCH_2})
    file(READ ${PREFIX}/${file} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 w_hex)
    string(SUBSTRING "${header}" 40 8 h_hex)
    math(EXPR w "0x${w_hex}")
    math(EXPR h "0x${h_hex}")
    if(NOT w EQUAL want_w OR NOT h EQUAL want_h)
      message(FATAL_ERROR "${file} is ${w}x${h}, not ${want_w}x${want_h}")
    endif()
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*$" "\\1" program "${exec_line}")
if(NOT EXISTS ${PREFIX}/bin/${program})
  message(FATAL_ERROR "the desktop entry starts \"${program}\", which is not installed in bin")
endif()
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "the desktop entry names the icon \"${icon_line}\", not ${APP_ID}")
endif()
