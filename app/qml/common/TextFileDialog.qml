import QtQuick

// The file dialog of "保存到文件": a UTF-8 text file, .txt or .md, named
// after `kind` ("analysis", "conversion").
FilePicker {
    objectName: "textFileDialog"
    title: qsTr("保存到文件")
    saving: true
    nameFilters: [qsTr("文本文件 (*.txt)"), "Markdown (*.md)"]
    defaultSuffix: "txt"
}
