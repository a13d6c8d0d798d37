import QtQuick
import QtQuick.Controls.Material

// The background of a menu or a drop-down list: Material's menu surface,
// raised as menus are, on every renderer.
RaisedFrame {
    implicitWidth: 200
    implicitHeight: Material.menuItemHeight
    color: Material.dialogColor
    radius: 3
    elevation: 8
    borderWidth: 0
}
