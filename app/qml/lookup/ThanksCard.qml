pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The thanks card shown before the first search: the emblem, a thanks line
// and the two names below it. Sizes and texts come from the screen.
Pane {
    id: card
    property string title
    property string names
    property bool ringed: false   // a ring around the emblem
    property int emblemSize: 160
    property bool boldTitle: false
    property color namesColor: Colors.text
    // How far off the page the card stands (Material's scale).
    property int elevation: 4

    objectName: "thanksCard"
    Accessible.name: card.title
    padding: 12
    background: RaisedFrame {
        color: Colors.quiet
        radius: 2
        elevation: card.elevation
        borderWidth: 0
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.emblemSize + (card.ringed ? 16 : 0)
            height: width
            radius: width / 2
            color: card.ringed ? card.Material.primaryColor : "transparent"
            Image {
                anchors.centerIn: parent
                width: card.emblemSize
                height: card.emblemSize
                source: "qrc:/assets/ganesha.png"
                sourceSize.width: 2 * card.emblemSize
                fillMode: Image.PreserveAspectFit
                smooth: true
                asynchronous: true
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.title
            textFormat: Text.PlainText
            font.bold: card.boldTitle
            font.pixelSize: 16
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.names
            textFormat: Text.PlainText
            font.italic: true
            color: card.namesColor
        }
    }
}
