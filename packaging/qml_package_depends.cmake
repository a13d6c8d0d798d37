# The Debian packages that hold the QML modules a set of QML files imports,
# directly or through other modules: qmlimportscanner (Qt's deployment
# scanner) finds the modules, dpkg -S the package of each module's qmldir.

function(suvarkin_qml_package_depends out_var scanner qml_dir import_path)
  execute_process(
    COMMAND ${scanner} -rootPath ${qml_dir} -importPath ${import_path}
    OUTPUT_VARIABLE imports_json
    COMMAND_ERROR_IS_FATAL ANY)
  string(JSON count LENGTH "${imports_json}")
  set(qmldirs)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      # Modules of our own (compiled in) and optional ones that are absent have no path.
      string(JSON path ERROR_VARIABLE no_path GET "${imports_json}" ${i} path)
      if(NOT no_path AND EXISTS "${path}/qmldir")
        list(APPEND qmldirs "${path}/qmldir")
      endif()
    endforeach()
  endif()
  set(packages)
  if(qmldirs)
    execute_process(
      COMMAND dpkg-query --search ${qmldirs}
      OUTPUT_VARIABLE owners
      COMMAND_ERROR_IS_FATAL ANY)
    # "qml6-module-qtquick:amd64: /usr/lib/.../qmldir", one line per file
    string(REGEX MATCHALL "(^|\n)[^:\n]+" names "${owners}")
    foreach(name IN LISTS names)
      string(STRIP "${name}" name)
      list(APPEND packages ${name})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    list(SORT packages)
  endif()
  set(${out_var} ${packages} PARENT_SCOPE)
endfunction()

# As a script (cmake -P): prints the packages, one a line, for SCANNER,
# QML_DIR and IMPORT_PATH given with -D.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  suvarkin_qml_package_depends(packages "${SCANNER}" "${QML_DIR}" "${IMPORT_PATH}")
  foreach(p IN LISTS packages)
    message(NOTICE "${p}")
  endforeach()
endif()
