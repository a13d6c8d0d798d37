import QtQuick
import Suvarkin

// The home screens' switches, each bound to its controller: exact IAST
// search, selectable entry text and search in the meanings. Each screen
// places them in its own row (HomeSwitches.Iast {...}) and labels the first.
// Other files make these components, so they are not bound to this one.
QtObject {
    component Iast: LabeledSwitch {
        id: iast
        required property LookupController lookup
        switchName: "iastSwitch"
        checked: iast.lookup.isIast
        onFlipped: iast.lookup.toggleIast()
    }
    component Selectable: LabeledSwitch {
        id: selectable
        required property LookupController lookup
        label: qsTr("可选择")
        switchName: "selectableSwitch"
        checked: selectable.lookup.isSelectable
        onFlipped: selectable.lookup.toggleSelectable()
    }
    component Meaning: LabeledSwitch {
        id: meaning
        required property LookupController lookup
        label: qsTr("释义")
        switchName: "meaningSwitch"
        checked: meaning.lookup.isMeaning
        onFlipped: meaning.lookup.toggleMeaning()
    }
}
