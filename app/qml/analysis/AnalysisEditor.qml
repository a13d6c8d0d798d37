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
        analysisText: page.analysisText
        onCopied: (title, message) => alert.show(message)
        onSavedToFile: (ok, message) => Toaster.showToast(message)
    }

    TextFileDialog {
        id: saveDialog
        kind: "analysis"
        onChosen: file => editorState.saveToFile(file)
    }

    Component.onCompleted: {
        Qt.inputMethod.hide();
        page.forceActiveFocus();
    }

    header: BackToolBar {
        title: qsTr("生成语法分析模板")
        backObjectName: "editorBack"
        IconButton {
            objectName: "saveDocument"
            iconName: "save"
            iconColor: "white"
            toolTip: qsTr("保存到文件")
            onClicked: saveDialog.open()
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
                Accessible.name: qsTr("分析文档")
                text: editorState.text
                onTextChanged: editorState.text = text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                inputMethodHints: Qt.ImhMultiLine
                font.family: "Sanskrit2003"
                font.pixelSize: Math.round(18 * ReaderSettings.textScale)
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
            Accessible.name: qsTr("复制到剪贴板")
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("复制到剪贴板")
            onClicked: {
                editorState.copy();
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
