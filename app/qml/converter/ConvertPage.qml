pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The converter screen: IAST typed or pasted in, Devanagari out, to read or
// to copy or to save to a file. Pushed as a full page from the home
// screens' drawer.
Page {
    id: page
    objectName: "convertPage"
    title: qsTr("梵文转写")

    // Takes the focus away from the fields and closes the on-screen keyboard.
    function dropFocus() {
        Qt.inputMethod.hide();
        page.forceActiveFocus();
    }

    Converter {
        id: converter
        onSavedToFile: (ok, message) => Toaster.showToast(message)
    }

    Component.onCompleted: dropFocus()

    header: BackToolBar {
        title: page.title
        backObjectName: "convertBack"
        IconButton {
            objectName: "saveConversion"
            iconName: "save"
            iconColor: "white"
            toolTip: qsTr("保存到文件")
            onClicked: saveDialog.open()
        }
    }

    // The conversion of the input, as the copy button takes it.
    TextFileDialog {
        id: saveDialog
        kind: "conversion"
        onChosen: file => converter.saveToFile(file, input.text)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 10

            OutlinedTextArea {
                id: input
                objectName: "convertInput"
                Layout.fillWidth: true
                label: qsTr("输入 IAST 梵文")
                Accessible.name: qsTr("输入 IAST 梵文")
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 30
                RaisedButton {
                    objectName: "convertButton"
                    text: qsTr("拉丁转天城")
                    Accessible.name: qsTr("拉丁转天城")
                    onClicked: {
                        converter.convert(input.text);
                        page.dropFocus();
                    }
                }
                RaisedButton {
                    objectName: "copyButton"
                    text: qsTr("拷贝剪贴板")
                    Accessible.name: qsTr("拷贝剪贴板")
                    onClicked: {
                        converter.copyToClipboard(input.text);
                        copied.show(qsTr("分析文档内容复制到剪贴板,请打开文本编辑软件粘贴"));
                        page.dropFocus();
                    }
                }
            }

            ResultView {
                id: output
                objectName: "convertResult"
                Layout.fillWidth: true
                converter: converter
                Accessible.name: qsTr("天城体结果")
            }
        }
    }

    InfoAlert {
        id: copied
    }
}
