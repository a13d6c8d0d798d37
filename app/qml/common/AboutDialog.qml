pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The about dialog: the author's name and the application's card, a close
// mark and "确定". Closes on a tap outside; slides up from the bottom over
// a dark backdrop, leaving whatever is open underneath (the drawer) as it is.
Dialog {
    id: dialog
    objectName: "aboutDialog"

    // The card is scaled down, never up, to fit this box.
    readonly property size imageBox: Qt.size(250, 407)

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    padding: 20
    topPadding: 12

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.87)
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: dialog.parent.height
            to: Math.round((dialog.parent.height - dialog.height) / 2)
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    header: Item {}
    background: DialogFrame {}

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: "Rudan"
        spacing: 12

        Item {
            Layout.fillWidth: true
            implicitHeight: closeMark.implicitHeight
            implicitWidth: title.implicitWidth + 2 * closeMark.implicitWidth

            Label {
                id: title
                objectName: "aboutTitle"
                anchors.centerIn: parent
                text: "Rudan"
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
            }
            ToolButton {
                id: closeMark
                objectName: "aboutClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Icon { name: "close" }
                Accessible.name: qsTr("关闭")
                onClicked: dialog.close()
            }
        }

        Image {
            id: card
            objectName: "aboutImage"
            readonly property real scale: Math.min(1, dialog.imageBox.width / Math.max(1, implicitWidth),
                                                   dialog.imageBox.height / Math.max(1, implicitHeight))
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: implicitWidth * scale
            Layout.preferredHeight: implicitHeight * scale
            source: "qrc:/assets/about.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("Suvarkin, 作者 Rudan")
        }

        Button {
            id: ok
            objectName: "aboutOk"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 100
            flat: true
            text: qsTr("确定")
            font.pixelSize: 14
            Accessible.name: qsTr("确定")
            contentItem: Label {
                text: ok.text
                textFormat: Text.PlainText
                font: ok.font
                color: Colors.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 36
                color: ok.down ? Colors.quiet : Colors.surface
                border.color: Colors.text
                border.width: 1
                radius: 2
            }
            onClicked: dialog.close()
        }
    }
}
