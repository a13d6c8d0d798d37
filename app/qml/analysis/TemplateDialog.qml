pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// The analysis template dialog of the home screens. Its text lives in the
// home screen's TemplateDialogState, so it is there again on the next
// opening; a tap outside closes the dialog and keeps the text.
Dialog {
    id: dialog

    required property TemplateDialogState dialogState

    signal copied(string title, string message)

    objectName: "templateDialog"
    title: dialogState?.title ?? ""
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(560, Overlay.overlay ? Overlay.overlay.width - 24 : 560)
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: DialogFrame {}

    Connections {
        target: dialog.dialogState
        function onCopied(title, message) {
            dialog.copied(title, message);
        }
    }

    FontMetrics {
        id: metrics
        font: area.font
    }

    // The height of `lines` lines of text in the field.
    function linesHeight(lines: int): real {
        return metrics.lineSpacing * lines + area.topPadding + area.bottomPadding + metrics.descent;
    }

    // From the least to the most lines, then it scrolls; while empty it is
    // as tall as the whole hint, whose underline then runs below the last
    // example rather than through it.
    contentItem: ScrollView {
        implicitHeight: Math.max(dialog.linesHeight(dialog.dialogState?.minLines ?? 1),
                                 area.length === 0 ? area.implicitHeight
                                                   : Math.min(dialog.linesHeight(dialog.dialogState?.maxLines ?? 1),
                                                              area.implicitHeight))
        TextArea {
            id: area
            objectName: "templateText"
            Accessible.name: qsTr("模板句子")
            text: dialog.dialogState?.text ?? ""
            placeholderText: dialog.dialogState?.hint ?? ""
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            inputMethodHints: Qt.ImhMultiLine
            onTextChanged: {
                if (dialog.dialogState)
                    dialog.dialogState.text = text;
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        Repeater {
            model: dialog.dialogState?.buttons ?? []
            delegate: Button {
                id: button
                required property var modelData
                objectName: "templateButton" + button.modelData.action
                Accessible.name: button.modelData.label
                text: button.modelData.label
                flat: true
                highlighted: button.modelData.pressedLast
                onClicked: {
                    if (dialog.dialogState.press(button.modelData.action))
                        dialog.close();
                }
            }
        }
    }
}
