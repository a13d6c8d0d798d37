pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin

// A result card's body: the entry's HTML document, or its plain text that
// can be selected (its menu offers copy and select-all only). A tapped link
// of the document comes out as linkActivated(url).
Item {
    id: body
    signal linkActivated(string url)
    property bool selectable: false
    property string html
    property string plainText
    property list<int> boldSpans
    property var elementStyles: ({})

    implicitHeight: body.selectable ? selectableText.implicitHeight : rendered.implicitHeight

    HtmlView {
        id: rendered
        objectName: "entryHtml"
        visible: !body.selectable
        width: body.width
        html: body.selectable ? "" : body.html
        elementStyles: body.elementStyles
        fontSize: Math.round(16 * ReaderSettings.textScale)
        dark: ReaderSettings.dark
        onLinkActivated: url => body.linkActivated(url)
    }

    // Made only in the selectable mode: a text edit with its menu costs
    // more to make than the card around it.
    Loader {
        id: selectableText
        width: body.width
        active: body.selectable
        visible: body.selectable
        source: "SelectableEntryText.qml"
        onLoaded: {
            const plain = selectableText.item as SelectableEntryText;
            plain.text = Qt.binding(() => body.plainText);
            plain.boldSpans = Qt.binding(() => body.boldSpans);
        }
    }
}
