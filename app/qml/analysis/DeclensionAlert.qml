import QtQuick
import QtQuick.Controls
import Suvarkin

// One declension table: its title and the rendered HTML table, 340 wide,
// with "确定"; a tap outside also closes it.
Dialog {
    id: alert

    property string html

    function show(title, html) {
        alert.title = title;
        alert.html = html;
        alert.open();
    }

    objectName: "declensionAlert"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 340
    leftPadding: 4
    rightPadding: 4
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: DialogFrame {}

    contentItem: Flickable {
        implicitHeight: Math.min(table.implicitHeight, Overlay.overlay ? Overlay.overlay.height - 200 : 600)
        contentHeight: table.implicitHeight
        clip: true
        HtmlView {
            id: table
            objectName: "declensionTable"
            width: parent.width
            html: alert.html
            fontSize: Math.round(16 * ReaderSettings.textScale)
            dark: ReaderSettings.dark
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "declensionOk"
            Accessible.name: qsTr("确定")
            text: qsTr("确定")
            flat: true
            onClicked: alert.close()
        }
    }
}
