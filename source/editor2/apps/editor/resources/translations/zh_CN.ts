<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>正在替换引用</translation>
    </message>
</context>
<context>
    <name>BuildTool</name>
    <message>
        <source>Build Folder cannot be set to the current data directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为当前数据目录（%1）、其任何子目录或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the project directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为项目目录（%1）、其任何子目录或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s application directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为编辑器的程序目录（%1）、其任何子目录或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s cache directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为编辑器的缓存目录（%1）、其任何子目录或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the SDK directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为 SDK 目录（%1）、其任何子目录或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the home directory (%1) or a directory that contains it.
Please choose another location.</source>
        <translation>构建文件夹不能设置为主目录（%1）或包含它的目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to a file system root (%1).
Please choose another location.</source>
        <translation>构建文件夹不能设置为文件系统的根目录（%1）。
请选择其他位置。</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Operation Not Possible</source>
        <translation>无法执行操作</translation>
    </message>
    <message>
        <source>Confirm Operation</source>
        <translation>确认操作</translation>
    </message>
</context>
<context>
    <name>EngineInfo</name>
    <message>
        <source>[Build Tool] EngineInfo. Cannot detect a build configuration</source>
        <translation>[Build Tool] EngineInfo。无法确定构建配置</translation>
    </message>
</context>
<context>
    <name>Executor</name>
    <message>
        <source>Post-processing...</source>
        <translation>正在进行后期处理...</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <source>Open the documentation page</source>
        <translation>打开文档页面</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor</name>
    <message>
        <source>KorvaneEditor Crash</source>
        <translation>KorvaneEditor 崩溃</translation>
    </message>
    <message>
        <source>Unfortunately, KorvaneEditor has crashed, we are sorry for the inconvenience caused.
A crash dump has been saved to:
%1

Do you want to open the crash dump folder?</source>
        <translation>很抱歉，KorvaneEditor 已崩溃，给您带来不便，敬请谅解。
崩溃转储已保存到：
%1

是否打开崩溃转储所在的文件夹？</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor::Presenter</name>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>%1 Korvane Technologies. All rights reserved.</source>
        <translation>%1 Korvane Technologies。保留所有权利。</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>包</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>材质</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Add Asset Browser</source>
        <translation>添加资源浏览器</translation>
    </message>
    <message>
        <source>Add Parameters</source>
        <translation>添加参数窗口</translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation>显示参数</translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation>隐藏参数</translation>
    </message>
    <message>
        <source>Add Viewport</source>
        <translation>添加视口</translation>
    </message>
    <message>
        <source>Show Viewport</source>
        <translation>显示视口</translation>
    </message>
    <message>
        <source>Hide Viewport</source>
        <translation>隐藏视口</translation>
    </message>
    <message>
        <source>Engine Viewport</source>
        <translation>引擎视口</translation>
    </message>
    <message>
        <source>Tracker</source>
        <translation>轨迹编辑器</translation>
    </message>
    <message>
        <source>Reset Windows Layout</source>
        <translation>重置窗口布局</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>创建构建</translation>
    </message>
    <message>
        <source>Asset Cleaner</source>
        <translation>资源清理器</translation>
    </message>
    <message>
        <source>Content Profiler</source>
        <translation>内容分析器</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation>随机化工具</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Impostor 生成器</translation>
    </message>
    <message>
        <source>Light Baking</source>
        <translation>光照烘焙</translation>
    </message>
    <message>
        <source>Video Grabber</source>
        <translation>视频录制</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>PackageExporter</name>
    <message>
        <source>[Package Export] can&apos;t read (%1) file.</source>
        <translation>[Package Export] 无法读取文件 (%1)。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path leaves the project folder or cannot be imported.</source>
        <translation>[Package Export] 无法导出文件 (%1)：其路径超出项目文件夹或无法导入。</translation>
    </message>
    <message>
        <source>[Package Export] Pay attention, this file is empty - (%1).</source>
        <translation>[Package Export] 请注意，此文件为空 - (%1)。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t open (%1) file for writing.</source>
        <translation>[Package Export] 无法打开文件 (%1) 进行写入。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t remove (%1) file.</source>
        <translation>[Package Export] 无法删除文件 (%1)。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) asset.</source>
        <translation>[Package Export] 无法导出资源 (%1)。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t finish (%1) file.</source>
        <translation>[Package Export] 无法完成文件 (%1)。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) asset.</source>
        <translation>[Package Export] 无法写入资源 (%1)。</translation>
    </message>
</context>
<context>
    <name>PackageImporter</name>
    <message>
        <source>Importing files</source>
        <translation>正在导入文件</translation>
    </message>
</context>
<context>
    <name>WorldControls</name>
    <message>
        <source>Save World As</source>
        <translation>将世界另存为</translation>
    </message>
    <message>
        <source>Worlds (*.world)</source>
        <translation>世界 (*.world)</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>保存世界</translation>
    </message>
    <message>
        <source>The world could not be saved to &quot;%1&quot;. The log tells why.</source>
        <translation>无法将世界保存到“%1”。原因请查看日志。</translation>
    </message>
    <message>
        <source>The world &quot;%1&quot; has changes that are not saved.
Do you want to save them?</source>
        <translation>世界“%1”有尚未保存的更改。
是否保存？</translation>
    </message>
</context>
<context>
    <name>apps_utils::InterruptingImportSystem</name>
    <message>
        <source>Interruption. Some assets are not reimported/migrated.</source>
        <translation>已中断。部分资源未重新导入或迁移。</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not migrated.</source>
        <translation>已中断。部分资源未迁移。</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not reimported.</source>
        <translation>已中断。部分资源未重新导入。</translation>
    </message>
</context>
<context>
    <name>as::AssetManager</name>
    <message>
        <source>Indexing assets</source>
        <translation>正在索引资源</translation>
    </message>
</context>
<context>
    <name>as::AssetOperationCheckerDefault</name>
    <message>
        <source>The selected assets will be deleted permanently. You cannot undo this action.</source>
        <translation>所选资源将被永久删除。此操作无法撤销。</translation>
    </message>
</context>
<context>
    <name>build::DiffFilesWidget</name>
    <message>
        <source>Output File Collision</source>
        <translation>输出文件冲突</translation>
    </message>
    <message>
        <source>You&apos;re trying to put two different source files to the same output file. </source>
        <translation>您正试图将两个不同的源文件写入同一个输出文件。</translation>
    </message>
    <message>
        <source>Please select the one you want to use.</source>
        <translation>请选择要使用的文件。</translation>
    </message>
    <message>
        <source>First File</source>
        <translation>第一个文件</translation>
    </message>
    <message>
        <source>Second File</source>
        <translation>第二个文件</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Use First</source>
        <translation>使用第一个</translation>
    </message>
    <message>
        <source>Use Second</source>
        <translation>使用第二个</translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
