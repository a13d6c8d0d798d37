# Precompiled Qt and standard headers. Nearly all of a unit's compile time
# goes to parsing the same Qt headers, so each family of targets shares one
# precompiled header: the core library's (core, tools, benchmarks), the
# application library's (the app and what links it), and one for each kind of
# test program. A unit whose flags do not match its family's header is simply
# compiled without it (GCC checks the header and falls back to the text).
#
#   suvarkin_pch_owner(<target> <family>)   precompile <family>'s headers for <target>
#   suvarkin_pch_family(<family> <libs...>) <family>'s members are programs: its
#                                           header is made per folder, linking <libs>
#   suvarkin_use_pch(<target> <family>)     reuse the header <family>'s owner made
option(SUVARKIN_PCH "Precompile the Qt headers every unit includes" ON)

set(SUVARKIN_PCH_core
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QFuture> <QHash>
  <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QMetaType> <QObject>
  <QRegularExpression> <QSet> <QSqlDatabase> <QSqlError> <QSqlQuery>
  <QString> <QStringList> <QStringView> <QVariant>)
set(SUVARKIN_PCH_test ${SUVARKIN_PCH_core} <QTest> <QSignalSpy> <QTemporaryDir> <QProcess>)
set(SUVARKIN_PCH_app ${SUVARKIN_PCH_core}
  <QAbstractListModel> <QCoreApplication> <QFont> <QGuiApplication> <QImage>
  <QPainter> <QPointer> <QQmlEngine> <QQuickItem> <QQuickWindow> <QTimer> <QUrl>)
set(SUVARKIN_PCH_apptest ${SUVARKIN_PCH_app} <QTest> <QSignalSpy> <QTemporaryDir> <QProcess>)

# clang refuses (rather than ignores) a precompiled header made with other
# macro definitions, so there only the libraries have one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(SUVARKIN_PCH_SHARED ON)
else()
  set(SUVARKIN_PCH_SHARED OFF)
endif()

function(suvarkin_pch_owner target family)
  if(SUVARKIN_PCH)
    target_precompile_headers(${target} PRIVATE ${SUVARKIN_PCH_${family}})
    set_property(GLOBAL PROPERTY SUVARKIN_PCH_OWNER_${family} ${target})
  endif()
endfunction()

# A family whose members are all programs (the tests) has its header made by
# a small object library that links what they link (<libs...>), one per
# folder: Qt Test defines the folder in a macro its headers read.
function(suvarkin_pch_family family)
  set_property(GLOBAL PROPERTY SUVARKIN_PCH_LIBS_${family} ${ARGN})
endfunction()

function(suvarkin_use_pch target family)
  if(NOT SUVARKIN_PCH OR NOT SUVARKIN_PCH_SHARED)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY SUVARKIN_PCH_LIBS_${family})
  if(libs)
    file(RELATIVE_PATH folder ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    string(MAKE_C_IDENTIFIER "${family}_${folder}" key)
    get_property(owner GLOBAL PROPERTY SUVARKIN_PCH_OWNER_${key})
    if(NOT owner)
      set(owner suvarkin_pch_${key})
      set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
      if(NOT EXISTS ${anchor})
        file(WRITE ${anchor} "// Owns the precompiled header of the programs in this folder.\n")
      endif()
      add_library(${owner} OBJECT ${anchor})
      target_link_libraries(${owner} PRIVATE ${libs})
      target_precompile_headers(${owner} PRIVATE ${SUVARKIN_PCH_${family}})
      set_property(GLOBAL PROPERTY SUVARKIN_PCH_OWNER_${key} ${owner})
    endif()
  else()
    get_property(owner GLOBAL PROPERTY SUVARKIN_PCH_OWNER_${family})
  endif()
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
