pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// One result entry as a raised card, its head laid out for the form factor:
// the desktop puts the headword, the Devanagari form, the copy button and
// the dictionary's name on one line; the phone puts them on two lines with a
// divider before the body. Ctrl+C on a focused card copies it as the copy
// button does; the star beside the copy button keeps the entry among the
// favourites. A link in the entry leads on through the lookup.
Pane {
    id: card
    required property int index
    required property string headword
    required property string devanagari
    required property string dictName
    required property string countLabel
    required property string bodyText
    required property list<int> bodyBold
    required property string bodyHtml
    required property bool favourite
    required property LookupController lookup
    // Which layout the card's head takes (a FormFactor value).
    property int formFactor: FormFactor.Desktop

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
        borderColor: card.activeFocus ? card.Material.accentColor : Colors.edge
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
        objectName: "copyButton"
        iconName: "content_copy"
        toolTip: qsTr("复制单词解释到系统剪贴板")
        iconColor: Colors.secondaryText
        focusPolicy: Qt.NoFocus
        onClicked: card.lookup.copyEntry(card.index)
    }
    component StarButton: IconButton {
        objectName: "starButton"
        iconName: card.favourite ? "star" : "star_border"
        toolTip: card.favourite ? qsTr("取消收藏") : qsTr("收藏")
        iconColor: card.favourite ? "#f9a825" : Colors.secondaryText
        focusPolicy: Qt.NoFocus
        Accessible.name: card.favourite ? qsTr("取消收藏") : qsTr("收藏")
        onClicked: card.lookup.toggleFavourite(card.index)
    }
    component Headword: Label {
        text: card.headword
        textFormat: Text.PlainText
        color: Colors.red
        font.pixelSize: Math.round(18 * ReaderSettings.textScale)
    }
    component Devanagari: Label {
        text: card.devanagari
        textFormat: Text.PlainText
        font.family: "Sanskrit2003"
    }
    // The dictionary's name, and beside it in grey the count title's label
    // for it where the name does not say it, so each count finds its cards.
    component DictionaryName: RowLayout {
        spacing: 4
        Label {
            objectName: "dictName"
            text: card.dictName
            textFormat: Text.PlainText
            color: Colors.dictName
        }
        Label {
            objectName: "countLabel"
            visible: card.countLabel !== ""
            text: "(" + card.countLabel + ")"
            textFormat: Text.PlainText
            color: Colors.mutedText
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        // Only the head the form factor shows is made.
        Repeater {
            model: 1
            delegate: card.formFactor === FormFactor.Desktop ? desktopHead : phoneHead
        }

        EntryBody {
            Layout.fillWidth: true
            // Unset while the list makes or drops the card.
            selectable: card.lookup?.isSelectable ?? false
            html: card.bodyHtml
            plainText: card.bodyText
            boldSpans: card.bodyBold
            elementStyles: card.lookup?.elementStyles ?? ({})
            // A headword is searched, a web page opens in the browser.
            onLinkActivated: url => card.lookup?.followLink(url)
        }
    }

    Component {
        id: desktopHead
        RowLayout {
            Layout.fillWidth: true
            spacing: 15
            Headword {}
            Devanagari { font.pixelSize: Math.round(22 * ReaderSettings.textScale) }
            CopyButton {}
            StarButton {}
            Item { Layout.fillWidth: true }
            DictionaryName {}
        }
    }
    Component {
        id: phoneHead
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                Headword { Layout.fillWidth: true; wrapMode: Text.Wrap }
                StarButton {}
                CopyButton {}
            }
            RowLayout {
                Layout.fillWidth: true
                Devanagari {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: Math.round(18 * ReaderSettings.textScale)
                }
                DictionaryName {}
            }
            MenuSeparator {
                Layout.fillWidth: true
                padding: 0
            }
        }
    }
}
