pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The analysis document as editable text, copied whole to the clipboard or
// saved to a file.
Page {
    id: page

    required property string analysisText

    objectName: "analysisEditor"

    DocumentEditorState {
        id: editorState
        onCopied: (title, message) => alert.show(message)
        onSavedToFile: (ok, message) => Toaster.showToast(message)
    }

    TextFileDialog {
        id: saveDialog
        onAccepted: editorState.saveToFile(selectedFile, document.text)
    }

    Component.onCompleted: {
        Qt.inputMethod.hide();
        page.forceActiveFocus();
    }

    header: ToolBar {
        Material.elevation: 0
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "editorBack"
                Accessible.name: "返回"
                contentItem: Icon { name: "arrow_back"; color: "white" }
                ToolTip.visible: hovered
                ToolTip.text: "返回"
                onClicked: page.StackView.view.pop()
            }
            Label {
                Layout.fillWidth: true
                text: "生成语法分析模板"
                font.pixelSize: 20
                elide: Label.ElideRight
            }
            ToolButton {
                objectName: "saveDocument"
                Accessible.name: "保存到文件"
                contentItem: Icon { name: "save"; color: "white" }
                ToolTip.visible: hovered
                ToolTip.text: "保存到文件"
                onClicked: saveDialog.open()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        Item { implicitHeight: 20 }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            TextArea {
                id: document
                objectName: "documentText"
                Accessible.name: "分析文档"
                text: page.analysisText
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                inputMethodHints: Qt.ImhMultiLine
                font.family: "Sanskrit2003"
                font.pixelSize: 18
                onPressAndHold: event => menu.openAt(event.x, event.y)
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (eventPoint, button) => menu.openAt(eventPoint.position.x, eventPoint.position.y)
                }
            }
        }

        Item { implicitHeight: 10 }

        RaisedButton {
            objectName: "copyDocument"
            Accessible.name: "复制到剪贴板"
            Layout.alignment: Qt.AlignHCenter
            text: "复制到剪贴板"
            onClicked: {
                editorState.copy(document.text);
                Qt.inputMethod.hide();
                page.forceActiveFocus();
            }
        }

        Item { implicitHeight: 10 }
    }

    InfoAlert {
        id: alert
    }

    TextSelectionMenu {
        id: menu
        objectName: "documentMenu"
        field: document
    }
}
