pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// "词典": the built-in dictionaries with their entry counts, then the ones
// the student imported, each with its switch, its place in the order, its
// information, a new name and removal (with undo). "导入词典…" picks a
// StarDict, dictd or Babylon file (or an archive of one) and imports it
// with the headwords' scheme chosen or detected; the import shows its
// progress and can be cancelled, and a failed one says why on the page.
// Everything it shows and does is DictionaryLibrary's.
Page {
    id: page
    objectName: "dictionariesPage"
    title: qsTr("词典")

    // The scheme the next import reads the headwords in ("" = detected).
    readonly property string schemeName: {
        const schemes = DictionaryLibrary.schemes;
        const chosen = page.schemeIndex;
        return chosen >= 0 && chosen < schemes.length ? schemes[chosen].name : "";
    }
    property int schemeIndex: 0

    // The file dialog, then the import of the chosen file.
    function askForFile() {
        picker.open();
    }
    function showInformation(row: int, name: string) {
        informationDialog.title = name;
        informationText.text = DictionaryLibrary.information(row);
        informationDialog.open();
    }
    function askForName(row: int, name: string) {
        renameDialog.row = row;
        nameField.text = name;
        renameDialog.open();
        nameField.forceActiveFocus();
        nameField.selectAll();
    }

    header: BackToolBar {
        title: page.title
        backObjectName: "dictionariesBack"
        titleObjectName: "dictionariesTitle"
    }

    Flickable {
        id: flick
        objectName: "dictionaryScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // After an import the new dictionary, the last row, comes into view
        // once the rows are laid out again; scrolling by hand ends that.
        property bool showNewest: false
        onContentHeightChanged: {
            if (flick.showNewest)
                flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        }
        onMovementStarted: flick.showNewest = false
        Connections {
            target: DictionaryLibrary
            function onImportFinished(ok: bool) {
                flick.showNewest = ok
                if (ok)
                    flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            }
        }

        ColumnLayout {
            id: column
            width: flick.width
            spacing: 0

            ImportPanel {
                Layout.fillWidth: true
            }
            Repeater {
                id: rows
                objectName: "dictionaryRows"
                model: DictionaryLibrary
                delegate: DictionaryRow {
                    Layout.fillWidth: true
                }
            }
            // What can be imported, while nothing is.
            Heading {
                visible: DictionaryLibrary.importedCount === 0
                text: qsTr("导入的词典")
            }
            Label {
                objectName: "noImportedDictionaries"
                visible: DictionaryLibrary.importedCount === 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: qsTr("还没有导入的词典。可以导入 StarDict（选 .ifo 文件）、dictd（选 .index 文件）或 Babylon（选 .gls 文件）格式的词典，也可以直接选装着其中一种的 .zip 或 .tar.gz 压缩包。")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Colors.mutedText
            }
            // Room for the undo bar below the last row.
            Item { Layout.preferredHeight: 72 }
        }
    }

    component RowButton: IconButton {
        iconColor: Colors.secondaryText
        opacity: enabled ? 1 : 0.35
    }

    component Heading: Label {
        Layout.fillWidth: true
        leftPadding: 16
        topPadding: 16
        bottomPadding: 4
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.bold: true
        color: Material.accentColor
    }

    // One dictionary: its name and details, and for an imported one its
    // switch and buttons, beside the text where the page is wide enough
    // and below it where not (a phone). The first row of each kind has its
    // heading.
    component DictionaryRow: ColumnLayout {
        id: row
        required property int index
        required property string name
        required property string details
        required property bool builtIn
        required property bool switchedOn
        required property bool firstImported
        required property bool last
        readonly property bool wide: row.width >= 560
        spacing: 0

        Heading {
            objectName: row.builtIn ? "builtInHeading" : "importedHeading"
            visible: row.index === 0 || row.firstImported
            text: row.builtIn ? qsTr("内置词典") : qsTr("导入的词典")
        }
        ItemDelegate {
            id: rowItem
            objectName: row.builtIn ? "builtInRow" : "importedRow"
            Layout.fillWidth: true
            leftPadding: 16
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            background: RowHighlight { control: rowItem }
            Accessible.name: row.name
            onClicked: page.showInformation(row.index, row.name)

            contentItem: GridLayout {
                // A built-in row has one button: always beside the text.
                columns: row.wide || row.builtIn ? 2 : 1
                rowSpacing: 0
                columnSpacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 2
                    Label {
                        objectName: "dictionaryName"
                        Layout.fillWidth: true
                        text: row.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        color: row.switchedOn ? Colors.text : Colors.mutedText
                    }
                    Label {
                        objectName: "dictionaryDetails"
                        Layout.fillWidth: true
                        text: row.details
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Colors.secondaryText
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: 0
                    LabeledSwitch {
                        visible: !row.builtIn
                        switchName: "enabledSwitch"
                        label: qsTr("启用")
                        checked: row.switchedOn
                        onFlipped: DictionaryLibrary.setEnabled(row.index, !row.switchedOn)
                    }
                    RowButton {
                        objectName: "moveUpButton"
                        visible: !row.builtIn
                        enabled: !row.firstImported
                        iconName: "arrow_upward"
                        toolTip: qsTr("上移")
                        onClicked: DictionaryLibrary.move(row.index, -1)
                    }
                    RowButton {
                        objectName: "moveDownButton"
                        visible: !row.builtIn
                        enabled: !row.last
                        iconName: "arrow_downward"
                        toolTip: qsTr("下移")
                        onClicked: DictionaryLibrary.move(row.index, 1)
                    }
                    RowButton {
                        objectName: "informationButton"
                        iconName: "info_outline"
                        toolTip: qsTr("词典信息")
                        onClicked: page.showInformation(row.index, row.name)
                    }
                    RowButton {
                        objectName: "renameButton"
                        visible: !row.builtIn
                        iconName: "edit"
                        toolTip: qsTr("重命名")
                        onClicked: page.askForName(row.index, row.name)
                    }
                    RowButton {
                        objectName: "removeButton"
                        visible: !row.builtIn
                        iconName: "delete"
                        toolTip: qsTr("删除")
                        iconColor: Material.color(Material.Red)
                        onClicked: DictionaryLibrary.remove(row.index)
                    }
                }
            }
        }
    }

    // Above the rows: the import, its progress and its last error.
    component ImportPanel: ColumnLayout {
        spacing: 8
        Item { Layout.preferredHeight: 4 }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 12
            RaisedButton {
                id: importButton
                objectName: "importButton"
                text: qsTr("导入词典…")
                highlighted: true
                enabled: !DictionaryLibrary.importing
                Accessible.name: qsTr("导入词典")
                onClicked: page.askForFile()
                // On the dark theme's light green face white would not read.
                contentItem: Text {
                    text: importButton.text
                    textFormat: Text.PlainText
                    font: importButton.font
                    color: !importButton.enabled ? importButton.Material.hintTextColor
                                                 : Colors.dark ? "black" : "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            Row {
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("词头写法")
                    textFormat: Text.PlainText
                    color: Colors.secondaryText
                }
                DropDown {
                    objectName: "schemeChoice"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !DictionaryLibrary.importing
                    model: DictionaryLibrary.schemeTitles
                    currentIndex: page.schemeIndex
                    Accessible.name: qsTr("词头写法")
                    onActivated: index => page.schemeIndex = index
                }
            }
        }
        // The import under way.
        ColumnLayout {
            objectName: "importProgressArea"
            visible: DictionaryLibrary.importing
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            spacing: 2
            Label {
                objectName: "importFileName"
                Layout.fillWidth: true
                text: qsTr("正在导入 %1").arg(DictionaryLibrary.importFileName)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ProgressBar {
                    objectName: "importProgress"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    indeterminate: DictionaryLibrary.importProgress < 0
                    value: Math.max(0, DictionaryLibrary.importProgress)
                    Accessible.name: qsTr("导入进度")
                }
                Button {
                    objectName: "cancelImport"
                    text: qsTr("取消")
                    flat: true
                    Accessible.name: qsTr("取消导入")
                    onClicked: DictionaryLibrary.cancelImport()
                }
            }
            Label {
                objectName: "importStatus"
                Layout.fillWidth: true
                text: DictionaryLibrary.importStatus
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Colors.secondaryText
            }
        }
        // Why the last import failed, to read or to copy.
        Rectangle {
            objectName: "importErrorArea"
            visible: DictionaryLibrary.lastError !== "" && !DictionaryLibrary.importing
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: errorRow.implicitHeight + 16
            radius: 4
            color: Colors.surface
            border.color: Material.color(Material.Red)
            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.margins: 8
                anchors.rightMargin: 0
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "error_outline"
                    color: Material.color(Material.Red)
                }
                TextEdit {
                    objectName: "importError"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    text: DictionaryLibrary.lastError
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Colors.text
                    selectionColor: Colors.selection
                    selectedTextColor: Colors.selectedText
                    // The labels' size (a TextEdit is no control and takes
                    // the application's font).
                    font.pixelSize: 14
                    Accessible.role: Accessible.StaticText
                    Accessible.name: DictionaryLibrary.lastError
                }
                IconButton {
                    Layout.alignment: Qt.AlignTop
                    objectName: "dismissError"
                    iconName: "close"
                    iconColor: Colors.secondaryText
                    toolTip: qsTr("关闭")
                    onClicked: DictionaryLibrary.clearError()
                }
            }
        }
    }

    // The last removal, with its undo.
    UndoBar {
        target: DictionaryLibrary
    }

    FilePicker {
        id: picker
        objectName: "importPicker"
        title: qsTr("导入词典")
        saving: false
        nameFilters: DictionaryLibrary.nameFilters
        onChosen: file => DictionaryLibrary.importFile(file, page.schemeName)
    }

    Dialog {
        id: informationDialog
        objectName: "informationDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 480, 520)
        height: Math.min(implicitHeight, parent ? parent.height - 40 : 480)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: DialogFrame {}
        header: Label {
            objectName: "informationTitle"
            text: informationDialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.bold: true
            padding: 24
            bottomPadding: 8
        }
        ScrollView {
            anchors.fill: parent
            clip: true
            TextArea {
                id: informationText
                objectName: "informationText"
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                // No underline: this is text to read, not a field.
                background: Item {}
                leftPadding: 0
                rightPadding: 0
                Accessible.name: qsTr("词典信息")
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "informationClose"
                text: qsTr("确定")
                flat: true
                Accessible.name: qsTr("确定")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }

    Dialog {
        id: renameDialog
        objectName: "renameDialog"
        property int row: -1
        title: qsTr("重命名词典")
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 400, 400)
        modal: true
        background: DialogFrame {}
        TextField {
            id: nameField
            objectName: "renameField"
            width: parent.width
            Accessible.name: qsTr("名称")
            selectByMouse: true
            onAccepted: renameDialog.accept()
        }
        footer: DialogButtonBox {
            Button {
                objectName: "renameCancel"
                text: qsTr("取消")
                flat: true
                Accessible.name: qsTr("取消")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "renameOk"
                text: qsTr("确定")
                flat: true
                Accessible.name: qsTr("确定")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: DictionaryLibrary.rename(renameDialog.row, nameField.text)
    }
}
