pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// One result entry as a raised card. The desktop puts the headword, the
// Devanagari form, the copy button and the dictionary's name on one line;
// the phone puts them on two lines with a divider before the body. Ctrl+C
// on a focused card copies it as the copy button does; the star beside the
// copy button keeps the entry among the favourites.
Pane {
    id: card
    required property int index
    required property string headword
    required property string devanagari
    required property string dictName
    required property string bodyText
    required property list<int> bodyBold
    required property string bodyHtml
    required property bool favourite
    required property LookupController lookup
    property bool desktop: true

    objectName: "resultCard"
    Accessible.name: card.headword
    Accessible.role: Accessible.ListItem
    activeFocusOnTab: true
    padding: 12
    // The frame's edge turns into the focus ring for keyboard users.
    background: RaisedFrame {
        radius: 4
        elevation: 2
        borderWidth: card.activeFocus ? 2 : 1
        borderColor: card.activeFocus ? card.Material.accentColor : "#e6e6e6"
    }

    Keys.onPressed: (event) => {
        if (event.matches(StandardKey.Copy)) {
            card.lookup.copyEntry(card.index)
            event.accepted = true
        }
    }
    TapHandler {
        onTapped: card.forceActiveFocus()
    }

    component CopyButton: IconButton {
        // Each layout has its own; only the shown one goes by the name.
        property bool shown
        objectName: shown ? "copyButton" : ""
        iconName: "content_copy"
        toolTip: "复制单词解释到系统剪贴板"
        iconColor: "#616161"
        focusPolicy: Qt.NoFocus
        onClicked: card.lookup.copyEntry(card.index)
    }
    component StarButton: IconButton {
        property bool shown
        objectName: shown ? "starButton" : ""
        iconName: card.favourite ? "star" : "star_border"
        toolTip: card.favourite ? "取消收藏" : "收藏"
        iconColor: card.favourite ? "#f9a825" : "#616161"
        focusPolicy: Qt.NoFocus
        Accessible.name: card.favourite ? "取消收藏" : "收藏"
        onClicked: card.lookup.toggleFavourite(card.index)
    }
    component Headword: Label {
        text: card.headword
        textFormat: Text.PlainText
        color: "red"
        font.pixelSize: 18
    }
    component Devanagari: Label {
        text: card.devanagari
        textFormat: Text.PlainText
        font.family: "Sanskrit2003"
    }
    component DictionaryName: Label {
        text: card.dictName
        textFormat: Text.PlainText
        color: "blue"
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        RowLayout {
            visible: card.desktop
            Layout.fillWidth: true
            spacing: 15
            Headword {}
            Devanagari { font.pixelSize: 22 }
            CopyButton { shown: card.desktop }
            StarButton { shown: card.desktop }
            Item { Layout.fillWidth: true }
            DictionaryName {}
        }

        RowLayout {
            visible: !card.desktop
            Layout.fillWidth: true
            Headword { Layout.fillWidth: true; wrapMode: Text.Wrap }
            StarButton { shown: !card.desktop }
            CopyButton { shown: !card.desktop }
        }
        RowLayout {
            visible: !card.desktop
            Layout.fillWidth: true
            Devanagari { Layout.fillWidth: true; wrapMode: Text.Wrap; font.pixelSize: 18 }
            DictionaryName {}
        }
        MenuSeparator {
            visible: !card.desktop
            Layout.fillWidth: true
            padding: 0
        }

        EntryBody {
            Layout.fillWidth: true
            // Unset while the list makes or drops the card.
            selectable: card.lookup?.isSelectable ?? false
            html: card.bodyHtml
            plainText: card.bodyText
            boldSpans: card.bodyBold
            elementStyles: card.lookup?.elementStyles ?? ({})
        }
    }
}
