import QtQuick

// One window with one line of text.
Window {
    width: 800
    height: 640
    visible: true
    title: "Suvarkin"

    Text {
        anchors.centerIn: parent
        text: "Suvarkin 梵汉词典"
        font.pixelSize: 20
    }
}
