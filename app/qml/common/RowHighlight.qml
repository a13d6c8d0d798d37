import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material

// The background of a list row (an ItemDelegate): a plain fill while the
// pointer is over it, a deeper one while it is pressed, and the list's
// highlight colour when it is the current row. Material's ripple would do
// this with a wave that the software scene graph draws as an unclipped
// circle away from the row, and leaves behind once the pointer has gone.
Rectangle {
    id: highlight
    required property T.ItemDelegate control
    implicitHeight: highlight.control.Material.delegateHeight
    color: highlight.control.highlighted ? highlight.control.Material.listHighlightColor : "transparent"

    Rectangle {
        objectName: "rowHover"
        anchors.fill: parent
        visible: highlight.control.enabled
                 && (highlight.control.hovered || highlight.control.down || highlight.control.visualFocus)
        color: highlight.control.Material.rippleColor
        Rectangle {
            objectName: "rowPress"
            anchors.fill: parent
            visible: highlight.control.down
            color: highlight.control.Material.rippleColor
        }
    }
}
