pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The confirmation alert after a copy: a success mark, the title "信息", a
// one-line message and one "确定" button. A tap outside also closes it.
// Call show(message).
Dialog {
    id: alert
    objectName: "infoAlert"
    property string message

    function show(text: string) {
        message = text;
        open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 360, 360)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Item {}
    background: DialogFrame {}
    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("信息")
        spacing: 12
        Label {
            objectName: "infoAlertMark"
            Layout.alignment: Qt.AlignHCenter
            text: "✔"
            textFormat: Text.PlainText
            font.pixelSize: 40
            color: Material.color(Material.Green)
        }
        Label {
            objectName: "infoAlertTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("信息")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            objectName: "infoAlertMessage"
            Layout.fillWidth: true
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.name: alert.message
        }
        RaisedButton {
            objectName: "infoAlertOk"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("确定")
            highlighted: true
            Accessible.name: qsTr("确定")
            onClicked: alert.close()
        }
    }
}
