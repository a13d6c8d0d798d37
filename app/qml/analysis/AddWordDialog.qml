pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// "添加新单词": one word, exactly as typed, becomes a new last card. An empty
// word keeps the dialog open; a tap outside closes it without adding.
Dialog {
    id: dialog

    required property AnalysisController controller

    objectName: "addWordDialog"
    title: qsTr("添加新单词")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, Overlay.overlay ? Overlay.overlay.width - 32 : 360)
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: DialogFrame {}

    function submit() {
        if (dialog.controller.addToDoItem(word.text)) {
            dialog.close();
            Qt.inputMethod.hide();
        }
    }

    onAboutToShow: word.clear()
    onOpened: word.forceActiveFocus()

    contentItem: TextField {
        id: word
        objectName: "newWordField"
        Accessible.name: qsTr("新单词")
        onAccepted: dialog.submit()
    }

    footer: DialogButtonBox {
        Button {
            objectName: "addWordCancel"
            Accessible.name: qsTr("取消")
            text: qsTr("取消")
            flat: true
            onClicked: {
                dialog.close();
                Qt.inputMethod.hide();
            }
        }
        Button {
            objectName: "addWordOk"
            Accessible.name: qsTr("确定")
            text: qsTr("确定")
            flat: true
            onClicked: dialog.submit()
        }
    }
}
