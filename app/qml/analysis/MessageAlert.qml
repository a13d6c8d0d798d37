import QtQuick
import QtQuick.Controls
import Suvarkin

// A modal alert with a title, a one-line message and a single "确定"; a tap
// outside also closes it.
Dialog {
    id: alert

    property string message

    function show(title, message) {
        alert.title = title;
        alert.message = message;
        alert.open();
    }

    objectName: "messageAlert"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, Overlay.overlay ? Overlay.overlay.width - 32 : 400)
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: DialogFrame {}

    contentItem: Label {
        objectName: "alertMessage"
        text: alert.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "alertOk"
            Accessible.name: qsTr("确定")
            text: qsTr("确定")
            flat: true
            onClicked: alert.close()
        }
    }
}
