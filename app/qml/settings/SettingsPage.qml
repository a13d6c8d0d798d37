pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// "设置": the language of the screens, the theme and the size of the
// entries' text. Each choice applies at once and is kept for the next run.
Page {
    id: page
    objectName: "settingsPage"
    title: qsTr("设置")

    header: BackToolBar {
        title: page.title
        backObjectName: "settingsBack"
    }

    // One group of choices: a heading and a radio button per choice.
    component ChoiceGroup: ColumnLayout {
        id: group
        required property string heading
        required property string key
        // [{text, value}]
        required property var choices
        required property int current
        signal chosen(int value)
        Layout.fillWidth: true
        spacing: 0
        Label {
            text: group.heading
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            color: Material.accentColor
            Layout.topMargin: 12
        }
        Repeater {
            model: group.choices
            delegate: RadioButton {
                id: choice
                required property var modelData
                objectName: group.key + "_" + choice.modelData.value
                text: choice.modelData.text
                Accessible.name: choice.modelData.text
                checked: group.current === choice.modelData.value
                onClicked: group.chosen(choice.modelData.value)
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 10
            width: flick.width - 40
            spacing: 4

            ChoiceGroup {
                heading: qsTr("语言")
                key: "language"
                current: ReaderSettings.language
                choices: [
                    { text: qsTr("跟随系统"), value: ReaderSettings.System },
                    { text: qsTr("简体中文"), value: ReaderSettings.Simplified },
                    { text: qsTr("繁体中文"), value: ReaderSettings.Traditional }
                ]
                onChosen: value => ReaderSettings.language = value
            }
            ChoiceGroup {
                heading: qsTr("主题")
                key: "theme"
                current: ReaderSettings.theme
                choices: [
                    { text: qsTr("跟随系统"), value: ReaderSettings.System },
                    { text: qsTr("浅色"), value: ReaderSettings.Light },
                    { text: qsTr("深色"), value: ReaderSettings.Dark }
                ]
                onChosen: value => ReaderSettings.theme = value
            }

            Label {
                text: qsTr("字号")
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                color: Material.accentColor
                Layout.topMargin: 12
            }
            RowLayout {
                Layout.fillWidth: true
                Slider {
                    id: size
                    objectName: "textSizeSlider"
                    Accessible.name: qsTr("字号")
                    Layout.fillWidth: true
                    from: ReaderSettings.minTextPercent
                    to: ReaderSettings.maxTextPercent
                    stepSize: 10
                    snapMode: Slider.SnapAlways
                    value: ReaderSettings.textPercent
                    onMoved: ReaderSettings.textPercent = Math.round(size.value)
                }
                Label {
                    objectName: "textSizeValue"
                    text: ReaderSettings.textPercent + " %"
                    textFormat: Text.PlainText
                    Layout.preferredWidth: 60
                }
                Button {
                    objectName: "textSizeReset"
                    text: qsTr("恢复默认")
                    Accessible.name: qsTr("恢复默认")
                    flat: true
                    enabled: ReaderSettings.textPercent !== 100
                    onClicked: ReaderSettings.resetTextSize()
                }
            }
            // How an entry reads at this size.
            Label {
                objectName: "textSizeSample"
                Layout.fillWidth: true
                // A gloss as the data holds it, in the reader's script.
                id: sample
                readonly property string gloss: "法，正法；义务"
                text: "dharma  धर्म  "
                      + (ReaderSettings.traditional ? ReaderSettings.shown(sample.gloss) : sample.gloss)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Sanskrit2003"
                font.pixelSize: Math.round(19 * ReaderSettings.textScale)
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("快捷键：Ctrl + 放大，Ctrl − 缩小，Ctrl 0 恢复；触屏上可双指缩放。")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                opacity: 0.7
                Layout.topMargin: 8
            }
        }
    }
}
