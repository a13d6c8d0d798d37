pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// The desktop's row of dictionary radio buttons: one group whose value is
// the controller's selected dictionary; each label stands left of its button.
Flow {
    id: radios
    required property LookupController lookup

    objectName: "dictRadios"
    spacing: 4

    ButtonGroup {
        id: group
    }
    Repeater {
        model: radios.lookup.dictChoices
        delegate: RadioButton {
            id: radio
            required property string label
            required property string key
            objectName: "radio_" + (radio.key === "" ? "all" : radio.key)
            text: radio.label
            Accessible.name: radio.label
            ButtonGroup.group: group
            LayoutMirroring.enabled: true // label left of the button
            checked: radios.lookup.selectedDict === radio.key
            onToggled: {
                if (radio.checked)
                    radios.lookup.selectDictionary(radio.key)
                radio.checked = Qt.binding(() => radios.lookup.selectedDict === radio.key)
            }
        }
    }
}
