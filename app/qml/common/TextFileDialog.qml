import QtQuick
import QtQuick.Dialogs

// The file dialog of "保存到文件": a UTF-8 text file, .txt or .md.
FileDialog {
    objectName: "textFileDialog"
    title: "保存到文件"
    fileMode: FileDialog.SaveFile
    nameFilters: ["文本文件 (*.txt)", "Markdown (*.md)"]
    defaultSuffix: selectedNameFilter.index === 1 ? "md" : "txt"
}
