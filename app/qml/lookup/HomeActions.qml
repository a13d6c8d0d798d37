pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// What the drawer entries do, for both home screens: full pages are pushed
// onto the page stack, dialogs open over the drawer.
QtObject {
    id: actions
    required property HomeDrawer drawer
    required property Item page
    required property LookupController lookup

    function pushStub(title: string, message: string) {
        actions.page.StackView.view.push(stubPage, { title: title, message: message })
    }
    function showStub(title: string, message: string) {
        const dialog = stubDialog.createObject(actions.page, { title: title, message: message })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    readonly property Component stubPage: Component { StubPage {} }
    readonly property Component stubDialog: Component { StubDialog {} }

    readonly property Connections drawerEntries: Connections {
        target: actions.drawer
        function onAnalysisRequested() {
            actions.pushStub("语法分析", "这里将打开语法分析：把句子拆成词卡，逐词查词并生成分析文档。")
        }
        function onTemplateRequested() {
            actions.showStub("分析模板", "这里将打开分析模板对话框：输入 IAST 句子，生成分析模板并复制到剪贴板。")
        }
        function onConverterRequested() {
            actions.pushStub("梵文转写", "这里将打开转写页面：把 IAST 转成天城体并复制。")
        }
        function onTanviraRequested() {
            actions.showStub("Tanvira", "这里将在浏览器中打开 Tanvira 的网站。")
        }
        function onKolveraRequested() {
            actions.showStub("Kolvera", "这里将在浏览器中打开 Kolvera 的网站。")
        }
        function onDownloadRequested() {
            actions.showStub("程序下载", "这里将在浏览器中打开程序下载页面。")
        }
        function onAboutRequested() {
            actions.showStub("Rudan", "这里将显示关于对话框。")
        }
    }
}
