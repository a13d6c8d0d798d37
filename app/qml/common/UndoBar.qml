pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The snackbar of the last change that can be undone: what it was, "撤销"
// and a close mark; Ctrl+Z undoes as well. `target` is a controller with
// canUndo, undoText, undo() and undoChanged().
Pane {
    id: bar
    objectName: "undoBar"
    required property QtObject target
    property bool dismissed: false
    visible: bar.target.canUndo && !bar.dismissed
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 16
    padding: 6
    leftPadding: 16
    background: Rectangle {
        color: "#323232"
        radius: 4
    }
    Connections {
        target: bar.target
        function onUndoChanged() { bar.dismissed = false }
    }
    // Only on the screen in front: another one below keeps its own steps.
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: bar.target.canUndo && bar.parent !== null && bar.parent.visible
        onActivated: bar.target.undo()
    }
    RowLayout {
        spacing: 8
        Label {
            objectName: "undoText"
            text: bar.target.undoText
            textFormat: Text.PlainText
            color: "white"
        }
        Button {
            objectName: "undoButton"
            text: qsTr("撤销")
            flat: true
            Material.foreground: Material.color(Material.Green, Material.Shade200)
            Accessible.name: qsTr("撤销")
            onClicked: bar.target.undo()
        }
        ToolButton {
            objectName: "undoDismiss"
            Accessible.name: qsTr("关闭")
            contentItem: Icon { name: "close"; color: "white"; size: 18 }
            onClicked: bar.dismissed = true
        }
    }
}
