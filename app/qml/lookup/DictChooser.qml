pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The phone's dictionary chooser. It keeps the chosen label itself; every
// choice, the chosen one again included, sends its dictionary key to the
// controller.
DropDown {
    id: chooser
    required property LookupController lookup
    readonly property string selectedLabel: chooser.currentText

    objectName: "dictChooser"
    Accessible.name: chooser.selectedLabel
    model: chooser.lookup.dictChoices
    textRole: "label"
    valueRole: "key"
    flat: true
    onActivated: index => chooser.lookup.selectDictionary(chooser.valueAt(index))
    // The dictionary kept from the last run, or set by a search run again
    // from the history.
    function showSelected() {
        chooser.currentIndex = Math.max(0, chooser.lookup.dictChoices.indexOfKey(chooser.lookup.selectedDict))
    }
    Component.onCompleted: chooser.showSelected()
    Connections {
        target: chooser.lookup
        function onSelectedDictChanged() { chooser.showSelected() }
    }

    indicator: Icon {
        x: chooser.width - width - 4
        y: (chooser.height - height) / 2
        name: "arrow_drop_down_circle"
        size: 20
        color: Colors.secondaryText
    }
    background: Item {
        implicitHeight: 40
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            height: 1
            color: Colors.text
        }
    }
    delegate: ItemDelegate {
        id: choice
        background: RowHighlight { control: choice }
        required property string label
        required property int index
        objectName: "dictChoice" + choice.index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: chooser.lookup.chooserEntryText(choice.label, chooser.selectedLabel)
        highlighted: chooser.highlightedIndex === choice.index
        Accessible.name: choice.label
        contentItem: Label {
            text: choice.text
            textFormat: Text.PlainText
        }
    }
}
