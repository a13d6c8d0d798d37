import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// A Material window with the kinds of controls the home screen has.
ApplicationWindow {
    width: 800
    height: 640
    visible: true
    title: "Suvarkin"

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Suvarkin"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16

        RowLayout {
            TextField {
                Layout.fillWidth: true
                placeholderText: "英文模糊搜索"
            }
            Button {
                text: "搜索"
            }
        }
        RowLayout {
            Switch {
                text: "IAST"
            }
            ComboBox {
                model: ["全部词典"]
            }
            Switch {
                text: "可选择"
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
