# The Debian packages that hold the QML modules a set of QML files imports,
# directly, through other modules' qmldir imports, through the QML files of
# those modules and through modules Qt loads on its own (the non-native
# dialogs): qmlimportscanner (Qt's deployment scanner) finds the modules,
# dpkg -S the package of each module's qmldir. A module that is imported
# but not installed is an error, so a package cannot be made (nor the
# module check pass) on a machine that lacks one.

cmake_policy(VERSION 3.25)

# Modules no QML file imports but Qt loads by itself when the first one is
# used: QtQuick.Dialogs creates its non-native dialogs from
# QtQuick.Dialogs.quickimpl, whose FileDialog needs Qt.labs.folderlistmodel.
set(SUVARKIN_QML_LOADED_BY_QT "QtQuick.Dialogs=QtQuick.Dialogs.quickimpl")
# Modules that may be absent: our own (compiled into the program) and the
# styles of other platforms, which QtQuick.Controls imports only there.
set(SUVARKIN_QML_NOT_INSTALLED
    Suvarkin QtQuick.Controls.Windows QtQuick.Controls.macOS QtQuick.Controls.iOS)

# The QML files of the module in `dir`, without those of modules inside it
# (a folder with a qmldir of its own) and those only Qt's designer tools
# read (`designer` folders).
function(_suvarkin_module_qml_files out_var dir)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${dir}/*.qml")
  set(own)
  list(FILTER files EXCLUDE REGEX "/designer/")
  foreach(f IN LISTS files)
    get_filename_component(d "${f}" DIRECTORY)
    set(nested FALSE)
    while(NOT d STREQUAL dir AND NOT d STREQUAL "/" AND NOT d STREQUAL "")
      if(EXISTS "${d}/qmldir")
        set(nested TRUE)
        break()
      endif()
      get_filename_component(d "${d}" DIRECTORY)
    endwhile()
    if(NOT nested)
      list(APPEND own "${f}")
    endif()
  endforeach()
  set(${out_var} ${own} PARENT_SCOPE)
endfunction()

# Every module (name;path pairs flattened as "name=path", path "" when not
# installed) reached from the QML files under `qml_dir`.
function(suvarkin_qml_modules out_var scanner qml_dir import_path)
  set(scan_args -rootPath ${qml_dir})
  set(found)     # name=path
  set(seen)      # names
  while(scan_args)
    execute_process(
      COMMAND ${scanner} ${scan_args} -importPath ${import_path}
      OUTPUT_VARIABLE imports_json
      COMMAND_ERROR_IS_FATAL ANY)
    set(scan_args)
    set(more_files)
    set(more_names)
    string(JSON count LENGTH "${imports_json}")
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON type ERROR_VARIABLE no_type GET "${imports_json}" ${i} type)
        if(NOT type STREQUAL "module")
          continue()
        endif()
        string(JSON name GET "${imports_json}" ${i} name)
        list(APPEND more_names ${name})
        foreach(pair IN LISTS SUVARKIN_QML_LOADED_BY_QT)
          if(pair MATCHES "^${name}=(.*)$")
            list(APPEND more_names ${CMAKE_MATCH_1})
          endif()
        endforeach()
      endforeach()
    endif()
    foreach(name IN LISTS more_names)
      if(name IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${name})
      string(REPLACE "." "/" rel "${name}")
      set(path "${import_path}/${rel}")
      if(EXISTS "${path}/qmldir")
        list(APPEND found "${name}=${path}")
        _suvarkin_module_qml_files(files "${path}")
        list(APPEND more_files ${files})
      else()
        list(APPEND found "${name}=")
      endif()
    endforeach()
    if(more_files)
      set(scan_args -qmlFiles ${more_files})
    endif()
  endwhile()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(suvarkin_qml_package_depends out_var scanner qml_dir import_path)
  suvarkin_qml_modules(modules "${scanner}" "${qml_dir}" "${import_path}")
  set(qmldirs)
  set(missing)
  foreach(pair IN LISTS modules)
    string(REGEX REPLACE "=.*$" "" name "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" path "${pair}")
    if(path)
      list(APPEND qmldirs "${path}/qmldir")
    elseif(NOT name IN_LIST SUVARKIN_QML_NOT_INSTALLED)
      list(APPEND missing ${name})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "QML modules the screens need are not installed: ${missing} "
                        "(scripts/setup installs them)")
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
# QML_DIR and IMPORT_PATH given with -D. With SETUP (scripts/setup) given,
# fails unless it names every one of them.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  suvarkin_qml_package_depends(packages "${SCANNER}" "${QML_DIR}" "${IMPORT_PATH}")
  if(SETUP)
    file(READ "${SETUP}" setup_text)
  endif()
  set(unlisted)
  foreach(p IN LISTS packages)
    message(NOTICE "${p}")
    if(SETUP AND NOT setup_text MATCHES "[ \n]${p}[ \n]")
      list(APPEND unlisted ${p})
    endif()
  endforeach()
  if(unlisted)
    list(JOIN unlisted " " unlisted)
    message(FATAL_ERROR "scripts/setup does not install: ${unlisted}")
  endif()
endif()
