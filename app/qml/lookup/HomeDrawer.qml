pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The home screens' drawer: a header with the emblem and the name line,
// then seven entries, the three lists of the student's own work (history,
// favourites, saved analyses), the dictionaries and the settings, each
// followed by a divider. Entries that open a full
// page close the drawer first; the others leave it open under what they show.
Drawer {
    id: drawer
    signal analysisRequested()
    signal templateRequested()
    signal converterRequested()
    signal tanviraRequested()
    signal kolveraRequested()
    signal downloadRequested()
    signal aboutRequested()
    signal historyRequested()
    signal favouritesRequested()
    signal analysesRequested()
    signal dictionariesRequested()
    signal settingsRequested()

    objectName: "homeDrawer"
    width: Math.min(300, 0.8 * (drawer.parent ? drawer.parent.width : 300))
    height: drawer.parent ? drawer.parent.height : 0
    background: RaisedFrame {
        color: drawer.Material.dialogColor
        radius: 0
        elevation: 16
        borderWidth: 0
    }

    // Entry text, icon, whether it closes the drawer, the signal it emits.
    readonly property var entries: [
        { text: qsTr("语法分析"), icon: "menu_book", closes: true, name: "analysis" },
        { text: qsTr("分析模板"), icon: "menu_book", closes: false, name: "template" },
        { text: qsTr("梵文转写"), icon: "translate", closes: true, name: "converter" },
        { text: " Tanvira", icon: "temple_hindu", closes: false, name: "tanvira" },
        { text: " Kolvera", icon: "temple_buddhist", closes: false, name: "kolvera" },
        { text: qsTr("程序下载"), icon: "app_shortcut", closes: false, name: "download" },
        { text: qsTr("作者Rudan"), icon: "person", closes: false, name: "about" },
        // The student's own work, after the entries above.
        { text: qsTr("历史"), icon: "history", closes: true, name: "history" },
        { text: qsTr("收藏"), icon: "star", closes: true, name: "favourites" },
        { text: qsTr("我的分析"), icon: "folder_open", closes: true, name: "analyses" },
        // The built-in and the imported dictionaries.
        { text: qsTr("词典"), icon: "library_books", closes: true, name: "dictionaries" },
        // Language, theme and text size.
        { text: qsTr("设置"), icon: "settings", closes: true, name: "settings" }
    ]

    // The entries are made when the drawer first opens (by the button or
    // by a swipe), not with the home screen's first frame, and then kept.
    property bool entriesMade: false
    onAboutToShow: drawer.entriesMade = true

    function trigger(name: string, closes: bool) {
        if (closes)
            drawer.close()
        switch (name) {
        case "analysis": drawer.analysisRequested(); break
        case "template": drawer.templateRequested(); break
        case "converter": drawer.converterRequested(); break
        case "tanvira": drawer.tanviraRequested(); break
        case "kolvera": drawer.kolveraRequested(); break
        case "download": drawer.downloadRequested(); break
        case "about": drawer.aboutRequested(); break
        case "history": drawer.historyRequested(); break
        case "favourites": drawer.favouritesRequested(); break
        case "analyses": drawer.analysesRequested(); break
        case "dictionaries": drawer.dictionariesRequested(); break
        case "settings": drawer.settingsRequested(); break
        }
    }

    Flickable {
        id: list
        objectName: "drawerEntries"
        anchors.fill: parent
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: column
            width: list.width

            Rectangle {
                width: column.width
                height: 180
                color: "red"
                Column {
                    anchors.centerIn: parent
                    spacing: 10
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 96
                        height: 96
                        source: "qrc:/assets/ganesha.png"
                        sourceSize.width: 192
                        smooth: true
                        asynchronous: true
                    }
                    Label {
                        objectName: "drawerTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: AppShell.drawerTitle
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 18
                        font.bold: true
                    }
                }
            }
            Repeater {
                model: drawer.entriesMade ? drawer.entries : []
                delegate: Column {
                    id: entry
                    required property var modelData
                    width: column.width
                    ItemDelegate {
                        id: drawerRow
                        background: RowHighlight { control: drawerRow }
                        objectName: "drawerEntry_" + entry.modelData.name
                        width: entry.width
                        text: entry.modelData.text
                        Accessible.name: entry.modelData.text.trim()
                        contentItem: RowLayout {
                            spacing: 24
                            Icon {
                                name: entry.modelData.icon
                                color: Colors.secondaryText
                            }
                            Label {
                                Layout.fillWidth: true
                                text: entry.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                            }
                        }
                        onClicked: drawer.trigger(entry.modelData.name, entry.modelData.closes)
                    }
                    MenuSeparator {
                        width: entry.width
                        padding: 0
                        topPadding: 0
                        bottomPadding: 0
                    }
                }
            }
        }
    }
}
