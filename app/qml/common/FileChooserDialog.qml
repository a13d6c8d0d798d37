pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The application's own file dialog, where the platform has none: a
// folder's sub-folders and matching files, a name field when saving,
// "保存"/"打开" and "取消", and a question before replacing a file.
// chosen(url) follows an accepted choice.
Dialog {
    id: dialog
    objectName: "fileChooserDialog"
    property bool saving: true
    // Each filter "标签 (*.a *.b)"; the chosen one decides the listing and
    // the suffix a name without one gets.
    property var nameFilters: []
    property int filterIndex: 0
    property string defaultSuffix
    property alias currentFolder: listing.folder
    property alias fileName: nameField.text
    property string problem
    property bool choosing: false
    onNameFiltersChanged: dialog.filterIndex = 0
    signal chosen(url file)

    readonly property var globs: {
        const filter = dialog.nameFilters.length > dialog.filterIndex
            ? dialog.nameFilters[dialog.filterIndex] : "";
        const m = /\(([^)]*)\)/.exec(filter);
        return m ? m[1].split(" ").filter(g => g !== "") : [];
    }
    readonly property string suffix: {
        const first = dialog.globs.length > 0 ? dialog.globs[0] : "";
        return first.startsWith("*.") ? first.substring(2) : dialog.defaultSuffix;
    }

    function choose() {
        // Whether the file exists is known once the folder is read.
        if (listing.loading) {
            dialog.choosing = true;
            return;
        }
        dialog.choosing = false;
        const choice = FileDialogs.resolve(listing.folder, nameField.text, dialog.suffix,
                                           dialog.saving);
        if (choice.error !== undefined) {
            dialog.problem = choice.error;
            return;
        }
        if (listing.containsFolder(choice.name) && nameField.text.indexOf("/") < 0) {
            listing.folder = choice.url;
            nameField.text = dialog.saving ? nameField.text : "";
            return;
        }
        const here = nameField.text.indexOf("/") < 0;
        if (dialog.saving && here && listing.containsFile(choice.name)) {
            replace.target = choice;
            replace.ask(qsTr("替换文件"),
                        qsTr("“%1”已存在于 %2。要替换它吗？").arg(choice.name).arg(listing.folderPath),
                        qsTr("替换"));
            return;
        }
        if (!dialog.saving && here && !listing.containsFile(choice.name)) {
            dialog.problem = qsTr("找不到文件：%1").arg(choice.path);
            return;
        }
        dialog.finish(choice.url);
    }
    function finish(file: url) {
        dialog.problem = "";
        dialog.close();
        dialog.chosen(file);
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 600, 640)
    height: Math.min(parent ? parent.height - 24 : 520, 560)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 12
    topPadding: 4
    background: DialogFrame {}
    // What was written since the last opening shows (and is asked about).
    onAboutToShow: listing.refresh()
    onOpened: {
        dialog.problem = "";
        if (dialog.saving) {
            nameField.forceActiveFocus();
            const dot = nameField.text.lastIndexOf(".");
            nameField.select(0, dot > 0 ? dot : nameField.text.length);
        } else {
            rows.forceActiveFocus();
        }
    }

    FolderListing {
        id: listing
        nameFilters: dialog.globs
        onListingChanged: {
            if (dialog.choosing && !listing.loading)
                dialog.choose();
        }
    }

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: 18
        padding: 16
        bottomPadding: 4
        elide: Text.ElideRight
    }

    contentItem: ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            IconButton {
                objectName: "folderUp"
                iconName: "arrow_upward"
                toolTip: qsTr("上一级文件夹")
                enabled: listing.parentFolder.toString() !== ""
                onClicked: listing.folder = listing.parentFolder
            }
            IconButton {
                objectName: "folderHome"
                iconName: "home"
                toolTip: qsTr("文档文件夹")
                onClicked: listing.folder = FileDialogs.defaultFolder
            }
            Label {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: listing.folderPath
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Colors.strongText
                Accessible.name: qsTr("文件夹 %1").arg(listing.folderPath)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Colors.surface
            border.color: Colors.frame
            ListView {
                id: rows
                objectName: "folderRows"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: listing
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                currentIndex: -1
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("文件列表")
                delegate: ItemDelegate {
                    id: row
                    background: RowHighlight { control: row }
                    required property int index
                    required property string name
                    required property bool isDir
                    objectName: isDir ? "folderRow" : "fileRow"
                    width: ListView.view.width
                    height: 40
                    highlighted: ListView.isCurrentItem
                    Accessible.name: row.name
                    contentItem: RowLayout {
                        spacing: 10
                        Icon {
                            name: row.isDir ? "folder" : "description"
                            color: row.isDir ? "#f9a825" : Colors.mutedText
                            size: 22
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                        }
                    }
                    onClicked: {
                        rows.currentIndex = row.index;
                        if (row.isDir)
                            listing.enter(row.name);
                        else
                            nameField.text = row.name;
                    }
                    onDoubleClicked: {
                        if (!row.isDir) {
                            nameField.text = row.name;
                            dialog.choose();
                        }
                    }
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    visible: rows.count === 0 && !listing.loading
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: listing.error !== "" ? listing.error : qsTr("（空文件夹）")
                    textFormat: Text.PlainText
                    color: Colors.mutedText
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: qsTr("文件名")
                textFormat: Text.PlainText
            }
            TextField {
                id: nameField
                objectName: "fileNameField"
                Layout.fillWidth: true
                readOnly: !dialog.saving
                selectByMouse: true
                Accessible.name: qsTr("文件名")
                onTextEdited: dialog.problem = ""
                onAccepted: dialog.choose()
            }
        }
        ComboBox {
            objectName: "fileTypeBox"
            Layout.fillWidth: true
            visible: dialog.nameFilters.length > 1
            model: dialog.nameFilters
            currentIndex: dialog.filterIndex
            Accessible.name: qsTr("文件类型")
            onActivated: index => {
                dialog.filterIndex = index;
                const dot = nameField.text.lastIndexOf(".");
                if (dialog.saving && dot > 0)
                    nameField.text = nameField.text.substring(0, dot + 1) + dialog.suffix;
            }
        }
        Label {
            objectName: "fileProblem"
            Layout.fillWidth: true
            visible: dialog.problem !== ""
            text: dialog.problem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Material.color(Material.Red)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "fileCancel"
            text: qsTr("取消")
            flat: true
            Accessible.name: qsTr("取消")
            onClicked: dialog.close()
        }
        Button {
            objectName: "fileAccept"
            text: dialog.saving ? qsTr("保存") : qsTr("打开")
            flat: true
            Accessible.name: text
            onClicked: dialog.choose()
        }
    }

    ConfirmDialog {
        id: replace
        property var target
        onConfirmed: dialog.finish(replace.target.url)
    }
}
