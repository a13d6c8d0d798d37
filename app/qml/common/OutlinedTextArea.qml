pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin
import QtQuick.Controls
import QtQuick.Controls.Material

// A multi-line text field in an outlined box, with an optional label on the
// outline: it grows with its text up to `maxLines` lines, then scrolls.
// Its selection menu offers cut and paste only when it is editable.
Item {
    id: root
    property alias text: area.text
    property alias readOnly: area.readOnly
    property alias textArea: area
    property string label
    property int maxLines: 5
    property int fontPixelSize: 24

    readonly property real labelOverlap: labelText.visible ? labelText.height / 2 : 0
    // Scrolled text is clipped inside the outline and below the label, so
    // a line scrolled up never draws over either.
    readonly property real clipSide: 2
    readonly property real clipTop: Math.max(root.clipSide, root.labelOverlap)

    implicitWidth: 400
    implicitHeight: frame.height + labelOverlap

    FontMetrics {
        id: metrics
        font: area.font
    }

    Rectangle {
        id: frame
        y: root.labelOverlap
        width: root.width
        height: Math.min(area.implicitHeight,
                         root.maxLines * metrics.lineSpacing + area.topPadding + area.bottomPadding)
                + root.clipTop + root.clipSide
        radius: 4
        color: "transparent"
        border.width: area.activeFocus ? 2 : 1
        border.color: area.activeFocus ? root.Material.accentColor : Colors.areaOutline

        ScrollView {
            id: scroller
            objectName: root.objectName + "Scroller"
            anchors.fill: parent
            anchors.margins: root.clipSide
            anchors.topMargin: root.clipTop
            clip: true

            TextArea {
                id: area
                objectName: root.objectName + "Area"
                font.family: "Sanskrit2003"
                font.pixelSize: root.fontPixelSize
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                persistentSelection: true
                // 12 and 10 from the outline, as the result box below.
                leftPadding: 12 - root.clipSide
                rightPadding: 12 - root.clipSide
                topPadding: Math.max(0, 10 - root.clipTop)
                bottomPadding: 10 - root.clipSide
                background: null
                inputMethodHints: Qt.ImhMultiLine | Qt.ImhNoPredictiveText
                Accessible.name: root.label.length > 0 ? root.label : root.Accessible.name

                onPressAndHold: event => menu.openAt(event.x, event.y)
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (eventPoint, button) => menu.openAt(eventPoint.position.x,
                                                                  eventPoint.position.y)
                }
            }
        }
    }

    Label {
        id: labelText
        objectName: root.objectName + "Label"
        visible: root.label.length > 0
        x: 10
        leftPadding: 4
        rightPadding: 4
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: area.activeFocus ? root.Material.accentColor : Colors.hintText
        background: Rectangle {
            color: root.Material.backgroundColor
        }
    }

    TextSelectionMenu {
        id: menu
        objectName: root.objectName + "Menu"
        field: area
    }
}
