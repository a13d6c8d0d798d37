import QtQuick
import QtQuick.Dialogs

// The platform's own file dialog (GTK or the portal, Windows, macOS, the
// phones), loaded only where Qt has one, with the labels in Chinese.
FileDialog {
    id: dialog
    property bool saving: true
    signal chosen(url file)

    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
    acceptLabel: saving ? qsTr("保存") : qsTr("打开")
    rejectLabel: qsTr("取消")
    onAccepted: dialog.chosen(dialog.selectedFile)
}
