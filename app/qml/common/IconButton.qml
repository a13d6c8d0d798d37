pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// A flat round button showing one icon, with a tooltip that is also its
// accessible name.
ToolButton {
    id: button
    property string iconName
    property string toolTip
    property color iconColor: Colors.dark ? Colors.text : palette.buttonText

    contentItem: Icon {
        name: button.iconName
        color: button.iconColor
    }
    ToolTip.visible: button.hovered && button.toolTip !== ""
    ToolTip.text: button.toolTip
    ToolTip.delay: 500
    Accessible.name: button.toolTip
}
