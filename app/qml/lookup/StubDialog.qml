pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A small modal note that says what will open here; "确定" closes it.
Dialog {
    id: stub
    property string message

    objectName: "stubDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 40)
    standardButtons: Dialog.Ok
    Component.onCompleted: stub.standardButton(Dialog.Ok).text = "确定"
    Label {
        width: stub.availableWidth
        text: stub.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
