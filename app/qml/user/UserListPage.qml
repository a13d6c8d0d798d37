pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// "历史", "收藏" and "我的分析": the student's searches, favourites or saved
// analyses, newest first, with a search field, delete one, clear all after
// a question, rename (analyses), and export and import. Picking a row
// emits activated() with what the row is (UserList.entryAt).
Page {
    id: page
    property alias kind: list.kind
    readonly property UserList userList: list
    signal activated(var entry)

    // "导出全部" (UserList.Json) or "导出收藏为闪卡" (UserList.FlashCards).
    function exportAs(format: int) {
        exportDialog.format = format;
        exportDialog.open();
    }

    // "全部删除": asks first.
    function askClearAll() {
        confirm.ask(list.title, list.clearQuestion, qsTr("全部删除"))
    }

    objectName: "userListPage"
    title: list.title

    UserList {
        id: list
        onFinished: (ok, message) => Toaster.showToast(message)
    }
    Component.onCompleted: list.reload()

    header: BackToolBar {
        title: list.title
        backObjectName: "listBack"
        titleObjectName: "listTitle"
        ToolButton {
            id: moreButton
            objectName: "listMenuButton"
            Accessible.name: qsTr("更多")
            contentItem: Icon { name: "more_vert"; color: "white" }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("更多")
            onClicked: moreMenu.open()
            Menu {
                id: moreMenu
                objectName: "listMenu"
                y: moreButton.height
                background: MenuFrame {}
                MenuItem {
                    objectName: "exportJson"
                    text: qsTr("导出全部 (JSON)")
                    onTriggered: page.exportAs(UserList.Json)
                }
                MenuItem {
                    objectName: "exportTsv"
                    text: qsTr("导出收藏为闪卡 (TSV)")
                    onTriggered: page.exportAs(UserList.FlashCards)
                }
                MenuItem {
                    objectName: "importJson"
                    text: qsTr("导入 (JSON/TSV)")
                    onTriggered: importDialog.open()
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "clearAll"
                    text: qsTr("全部删除")
                    enabled: list.model.count > 0
                    onTriggered: page.askClearAll()
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        TextField {
            id: filterField
            objectName: "listFilter"
            Layout.fillWidth: true
            placeholderText: qsTr("搜索%1").arg(list.title)
            Accessible.name: qsTr("搜索%1").arg(list.title)
            selectByMouse: true
            onTextEdited: list.filter = text
        }

        Label {
            objectName: "listEmpty"
            visible: list.model.count === 0 && !list.loading
            Layout.fillWidth: true
            Layout.topMargin: 24
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: list.emptyText
            textFormat: Text.PlainText
            color: Colors.mutedText
        }

        ListView {
            id: rows
            objectName: "listRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: list.model
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                background: RowHighlight { control: row }
                required property int index
                required property string title
                required property string subtitle
                required property string detail
                required property string when
                objectName: "listRow"
                width: ListView.view.width
                Accessible.name: row.title
                onClicked: page.activated(list.entryAt(row.index))
                contentItem: RowLayout {
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.family: "Sanskrit2003"
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.subtitle + "    " + row.when
                            textFormat: Text.PlainText
                            color: Colors.secondaryText
                            elide: Text.ElideRight
                        }
                        Label {
                            visible: row.detail !== ""
                            Layout.fillWidth: true
                            text: row.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: Colors.strongText
                        }
                    }
                    IconButton {
                        objectName: "renameRow"
                        visible: list.kind === UserList.Analyses
                        iconName: "edit"
                        toolTip: qsTr("重命名")
                        iconColor: Colors.secondaryText
                        onClicked: renameDialog.ask(row.index, row.title)
                    }
                    IconButton {
                        objectName: "deleteRow"
                        iconName: "delete"
                        toolTip: qsTr("删除")
                        iconColor: Material.color(Material.Red)
                        onClicked: list.removeAt(row.index)
                    }
                }
            }
        }
    }

    // The last deleted row, with its undo.
    UndoBar {
        target: list
    }

    ConfirmDialog {
        id: confirm
        onConfirmed: list.clearAll()
    }

    Dialog {
        id: renameDialog
        objectName: "renameDialog"
        property int row: -1
        function ask(row: int, title: string) {
            renameDialog.row = row;
            nameField.text = title;
            renameDialog.open();
            nameField.forceActiveFocus();
            nameField.selectAll();
        }
        title: qsTr("重命名")
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 400, 400)
        modal: true
        background: Rectangle {
            color: Colors.surface
            radius: 4
            border.color: Colors.frame
        }
        contentItem: TextField {
            id: nameField
            objectName: "renameField"
            Accessible.name: qsTr("名称")
            selectByMouse: true
            onAccepted: renameDialog.accept()
        }
        footer: DialogButtonBox {
            Button { text: qsTr("取消"); flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button {
                objectName: "renameOk"
                text: qsTr("确定")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: list.renameAt(renameDialog.row, nameField.text)
    }

    FilePicker {
        id: exportDialog
        objectName: "exportDialog"
        property int format: UserList.Json
        readonly property bool json: format === UserList.Json
        title: json ? qsTr("导出全部") : qsTr("导出收藏为闪卡")
        saving: true
        kind: json ? "export" : "flashcards"
        nameFilters: json ? ["JSON (*.json)"] : [qsTr("制表符分隔 (*.tsv *.txt)")]
        defaultSuffix: json ? "json" : "tsv"
        onChosen: file => list.exportTo(file, format)
    }
    FilePicker {
        id: importDialog
        objectName: "importDialog"
        title: qsTr("导入")
        saving: false
        nameFilters: [qsTr("Suvarkin 导出或闪卡 (*.json *.tsv *.txt)"), "JSON (*.json)", qsTr("制表符分隔 (*.tsv *.txt)")]
        onChosen: file => list.importFrom(file)
    }
}
