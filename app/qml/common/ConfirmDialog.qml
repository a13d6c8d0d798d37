pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin
import QtQuick.Controls
import QtQuick.Controls.Material

// A question before something that cannot be had back easily: a title, a
// message, "取消" and the action's own button. Call ask(title, message,
// actionText); confirmed() follows the action's button.
Dialog {
    id: dialog
    objectName: "confirmDialog"
    property string message
    property string actionText: qsTr("确定")
    signal confirmed()

    function ask(title: string, message: string, actionText: string) {
        dialog.title = title;
        dialog.message = message;
        dialog.actionText = actionText;
        dialog.open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 400, 400)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Drawn, not an elevation: the software renderer draws no shadows.
    background: Rectangle {
        color: Colors.surface
        radius: 4
        border.color: Colors.frame
    }

    contentItem: Label {
        objectName: "confirmMessage"
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.name: dialog.message
    }

    footer: DialogButtonBox {
        Button {
            objectName: "confirmCancel"
            text: qsTr("取消")
            flat: true
            Accessible.name: qsTr("取消")
            onClicked: dialog.close()
        }
        Button {
            objectName: "confirmAction"
            text: dialog.actionText
            flat: true
            Material.foreground: Material.Red
            Accessible.name: dialog.actionText
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
        }
    }
}
