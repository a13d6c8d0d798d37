import QtQuick
import QtQuick.Controls.Material

// The background of a dialog or an alert: Material's dialog surface, raised
// as dialogs are, on every renderer.
RaisedFrame {
    color: Material.dialogColor
    radius: 2
    elevation: 24
    borderWidth: 0
}
