# Read by cpack when it makes the package: adds the packages of the QML
# modules the screens import to the Debian dependencies, found at packaging
# time so a new import cannot be forgotten.
if(CPACK_GENERATOR STREQUAL "DEB")
  include(${CPACK_SUVARKIN_PACKAGING_DIR}/qml_package_depends.cmake)
  suvarkin_qml_package_depends(qml_packages "${CPACK_SUVARKIN_QMLIMPORTSCANNER}"
                               "${CPACK_SUVARKIN_QML_SOURCE_DIR}" "${CPACK_SUVARKIN_QML_IMPORT_PATH}")
  list(JOIN qml_packages ", " qml_depends)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${qml_depends}")
endif()
