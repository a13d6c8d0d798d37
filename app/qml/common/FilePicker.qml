pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin

// Choosing a file to save to or open: the platform's own dialog where Qt
// offers one, else the application's. Each opening starts in the last
// folder used (at first the documents folder) with the name `kind` gives a
// new file. A dialog that cannot be loaded says so in a toast, and the
// screen stays as it was. chosen(url) follows the choice.
Item {
    id: picker
    property string title
    property bool saving: true
    property string kind
    property var nameFilters: []
    property string defaultSuffix
    // Which dialog opened last: "native", "own" or "" (none could load).
    property string shown
    signal chosen(url file)

    property url lastFolder: FileDialogs.defaultFolder

    function open() {
        const name = picker.saving ? FileDialogs.defaultName(picker.kind) : "";
        loader.active = true;
        const dialog = loader.item;
        if (!dialog) {
            picker.shown = "";
            Toaster.showToast(qsTr("无法打开文件对话框：%1\n请安装缺少的组件后重试，当前内容没有丢失。")
                              .arg(loader.problem));
            return;
        }
        dialog.title = picker.title;
        dialog.saving = picker.saving;
        dialog.nameFilters = picker.nameFilters;
        dialog.defaultSuffix = picker.defaultSuffix;
        dialog.currentFolder = picker.lastFolder;
        if (loader.nativeDialog)
            dialog.selectedFile = name !== "" ? picker.lastFolder + "/" + name : "";
        else
            dialog.fileName = name;
        picker.shown = loader.nativeDialog ? "native" : "own";
        dialog.open();
    }

    visible: false

    Loader {
        id: loader
        readonly property bool nativeDialog: FileDialogs.nativeAvailable
        readonly property string problem: loader.status === Loader.Error
            ? qsTr("对话框组件加载失败") : ""
        active: false
        source: loader.nativeDialog ? "NativeFileDialog.qml" : "FileChooserDialog.qml"
    }
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onChosen(file: url) {
            const text = file.toString();
            picker.lastFolder = text.substring(0, text.lastIndexOf("/"));
            picker.chosen(file);
        }
    }
}
