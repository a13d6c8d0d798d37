pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// The view of the window's one toast (Toaster): a dark box in the middle of
// the window, above every page and popup. It takes no input: touches reach
// the screen below. Place one anywhere in the window; it draws itself on
// the window's overlay.
Item {
    id: toast
    objectName: "toast"

    readonly property int sideMargin: 20
    readonly property int padH: 16
    readonly property int padV: 10

    Item {
        id: layer
        parent: toast.Overlay.overlay
        anchors.fill: parent
        z: 10000
        enabled: false

        Rectangle {
            id: box
            objectName: "toastBox"
            visible: Toaster.showing
            anchors.centerIn: parent
            width: Math.min(label.implicitWidth,
                            layer.width - 2 * toast.sideMargin - 2 * toast.padH) + 2 * toast.padH
            height: label.implicitHeight + 2 * toast.padV
            radius: 20
            color: "#aa000000"
            Accessible.role: Accessible.StaticText
            Accessible.name: Toaster.message

            Text {
                id: label
                objectName: "toastText"
                x: toast.padH
                y: toast.padV
                width: box.width - 2 * toast.padH
                text: Toaster.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                // Wrapped lines are bounded too, so the box never covers
                // the whole window.
                maximumLineCount: Toaster.maxLines
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.pixelSize: 15
            }
        }
    }
}
