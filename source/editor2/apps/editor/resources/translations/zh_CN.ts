<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About KORVANE 2</source>
        <translation>关于 KORVANE 2</translation>
    </message>
    <message>
        <source>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;Version&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;版本&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Engine team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Editor team&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Tools contributors&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Platform contributors&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Production team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Release coordination&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Quality Assurance&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Test team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Automated test farm&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Builds&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Build and release engineering&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D Assets&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Art team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Sample project artists&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;GUI Design&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;User interface team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Documentation&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Documentation team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Translators&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Special Thanks To:&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Everyone who reported a problem&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Our early adopters&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;3rd-Party Libraries&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;程序设计&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;引擎团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;编辑器团队&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;其他程序设计&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;工具贡献者&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;平台贡献者&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;项目管理&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;制作团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;其他项目管理&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;发布协调&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;质量保证&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;测试团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;自动化测试集群&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;构建&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;构建与发布工程&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D 资源&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;美术团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;示例项目美术&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;界面设计&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;用户界面团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;文档&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;文档团队&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;译者&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;特别感谢：&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;每一位报告问题的用户&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;我们的早期用户&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;第三方库&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>© 2025 The Korvane authors. Korvane and the Korvane logo are trademarks of their owners. All rights reserved.</source>
        <translation>© 2025 Korvane 作者。Korvane 及 Korvane 徽标是其所有者的商标。保留所有权利。</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;Visit korvane.com&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;访问 korvane.com&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;Notices, terms, and conditions pertaining to third-party software&lt;/p&gt;&lt;p&gt;are located at &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;and incorporated by reference herein.&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;有关第三方软件的声明、条款和条件&lt;/p&gt;&lt;p&gt;位于 &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;并以引用方式纳入本文。&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>正在替换引用</translation>
    </message>
</context>
<context>
    <name>AssetWidget</name>
    <message>
        <source>Choose an asset</source>
        <translation>选择资源</translation>
    </message>
</context>
<context>
    <name>BinaryLauncherFilesSource</name>
    <message>
        <source>Preparing Launcher files (GUI).</source>
        <translation>正在准备启动器文件 (GUI)。</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] 所需文件不存在 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] cannot copy this file (%1).</source>
        <translation>[Build Tool] [内部错误] 无法复制此文件 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (gui config).</source>
        <translation>[Build Tool] 无法创建临时文件 (GUI 配置)。</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] 文件不存在 (%1)。</translation>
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
    <message>
        <source>Build Folder cannot be set to a folder of the operating system (%1).
Please choose another location.</source>
        <translation>构建文件夹不能设置为操作系统的文件夹（%1）。
请选择其他位置。</translation>
    </message>
    <message>
        <source>[Build Tool] Data path is empty!</source>
        <translation>[Build Tool] 数据路径为空！</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>VR Mode</source>
        <translation>VR 模式</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>视频调试</translation>
    </message>
    <message>
        <source>[Internal error] There is no any application file.</source>
        <translation>[内部错误] 没有任何应用程序文件。</translation>
    </message>
    <message>
        <source>The application file is empty.</source>
        <translation>应用程序文件为空。</translation>
    </message>
    <message>
        <source>The application file doesn&apos;t exist (%1).</source>
        <translation>应用程序文件不存在（%1）。</translation>
    </message>
    <message>
        <source>%1
Please set a valid executable file (%2).</source>
        <translation>%1
请设置有效的可执行文件（%2）。</translation>
    </message>
    <message>
        <source>Please set the Project Name.</source>
        <translation>请设置项目名称。</translation>
    </message>
    <message>
        <source>The Project Name cannot be used as a folder name.
Please set another Project Name.</source>
        <translation>项目名称不能用作文件夹名称。
请设置其他项目名称。</translation>
    </message>
    <message>
        <source>Please set the Build Folder.</source>
        <translation>请设置构建文件夹。</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>构建文件夹不能设置为当前数据目录或其任何子目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>[Build Tool] The Release configuration can use only Release binaries.</source>
        <translation>[Build Tool] Release 配置只能使用 Release 二进制文件。</translation>
    </message>
    <message>
        <source>[Build Tool] The Development configuration can use Debug or Development binaries.</source>
        <translation>[Build Tool] Development 配置可以使用 Debug 或 Development 二进制文件。</translation>
    </message>
    <message>
        <source>SDK is not available and the requested binary (%1) is not equal to current (%2).</source>
        <translation>SDK 不可用，且请求的二进制文件（%1）与当前的（%2）不同。</translation>
    </message>
    <message>
        <source>SDK is not available and the requested configuration (%1) is not equal to current (%2).</source>
        <translation>SDK 不可用，且请求的配置（%1）与当前的（%2）不同。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>CSBuilder</name>
    <message>
        <source>C# project compilation.</source>
        <translation>正在编译 C# 项目。</translation>
    </message>
    <message>
        <source>[Build Tool] C# manager has some unexpected errors.</source>
        <translation>[Build Tool] C# 管理器出现意外错误。</translation>
    </message>
    <message>
        <source>[Build Tool] </source>
        <translation>[Build Tool] </translation>
    </message>
</context>
<context>
    <name>CSharpFilesSource</name>
    <message>
        <source>[Build Tool] Can&apos;t remove folder (%1).</source>
        <translation>[Build Tool] 无法删除文件夹 (%1)。</translation>
    </message>
    <message>
        <source>Preparing C# binaries.</source>
        <translation>正在准备 C# 二进制文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Main CS executable file not found.</source>
        <translation>[Build Tool] 未找到 C# 主可执行文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] 未找到所需文件 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read .csproj file (%1).</source>
        <translation>[Build Tool] 无法读取 .csproj 文件 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file doesn&apos;t contain the key Project-&gt;PropertyGroup-&gt;AssemblyName for the requested configuration - (%1).</source>
        <translation>[Build Tool] .csproj 文件不包含所请求配置的键 Project-&gt;PropertyGroup-&gt;AssemblyName - (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file gives an assembly name that is not a plain file name (%1).</source>
        <translation>[Build Tool] .csproj 文件给出的程序集名称不是普通文件名 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy .csproj file.</source>
        <translation>[Build Tool] 无法复制 .csproj 文件。</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains unknown configuration parameters - (%1).</source>
        <translation>[Build Tool] .csproj 文件包含未知的配置参数 - (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains wrong configuration parameters - %1.</source>
        <translation>[Build Tool] .csproj 文件包含错误的配置参数 - %1。</translation>
    </message>
    <message>
        <source>Building C# binaries.</source>
        <translation>正在生成 C# 二进制文件。</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed.</source>
        <translation>[Build Tool] C# 发布失败。</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed. Internal error: folder cannot be renamed.</source>
        <translation>[Build Tool] C# 发布失败。内部错误：无法重命名文件夹。</translation>
    </message>
</context>
<context>
    <name>ConsoleWidget</name>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Console command</source>
        <translation>控制台命令</translation>
    </message>
</context>
<context>
    <name>ContentFileGuids</name>
    <message>
        <source>Looking for asset dependencies.</source>
        <translation>正在查找资源依赖项。</translation>
    </message>
    <message>
        <source>Analyzing asset dependencies.</source>
        <translation>正在分析资源依赖项。</translation>
    </message>
</context>
<context>
    <name>ContentFiles</name>
    <message>
        <source>[Build Tool] The file is gone from the disk and stays out of the build:</source>
        <translation>[Build Tool] 文件已不在磁盘上，不会进入构建：</translation>
    </message>
    <message>
        <source>[Build Tool] A GUID has two paths; the first is kept:</source>
        <translation>[Build Tool] 一个 GUID 有两个路径；保留第一个：</translation>
    </message>
</context>
<context>
    <name>ContentFilesSource</name>
    <message>
        <source>Preparing content files.</source>
        <translation>正在准备内容文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot open %1.</source>
        <translation>[Build Tool] 无法打开 %1。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (boot config).</source>
        <translation>[Build Tool] 无法创建临时文件 (启动配置)。</translation>
    </message>
    <message>
        <source>[Build Tool] The editor&apos;s boot configuration has no file to return to.</source>
        <translation>[Build Tool] 编辑器的启动配置没有可返回的文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot save the editor&apos;s boot configuration %1.</source>
        <translation>[Build Tool] 无法保存编辑器的启动配置 %1。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot read the project&apos;s boot configuration %1.</source>
        <translation>[Build Tool] 无法读取项目的启动配置 %1。</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] BootConfig::save.</source>
        <translation>[Build Tool] [内部错误] BootConfig::save。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (guids db).</source>
        <translation>[Build Tool] 无法创建临时文件 (GUID 数据库)。</translation>
    </message>
</context>
<context>
    <name>CopyingHandler</name>
    <message>
        <source>[Build Tool] Can&apos;t open %1 file.</source>
        <translation>[Build Tool] 无法打开文件 %1。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read %1 file.</source>
        <translation>[Build Tool] 无法读取文件 %1。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2): the destination lies outside the build folder.</source>
        <translation>[Build Tool] 无法将文件从 (%1) 复制到 (%2)：目标位于构建文件夹之外。</translation>
    </message>
    <message>
        <source>[Build Tool] %1 file(s) could not be copied or packed.</source>
        <translation>[Build Tool] 有 %1 个文件无法复制或打包。</translation>
    </message>
    <message>
        <source>Copying - (%1)</source>
        <translation>正在复制 - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2).</source>
        <translation>[Build Tool] 无法将文件从 (%1) 复制到 (%2)。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create directory (%1).</source>
        <translation>[Build Tool] 无法创建文件夹 (%1)。</translation>
    </message>
    <message>
        <source>Packing - (%1)</source>
        <translation>正在打包 - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t pack file (%1) to package (%2).</source>
        <translation>[Build Tool] 无法将文件 (%1) 打包到包 (%2) 中。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t finish package (%1).</source>
        <translation>[Build Tool] 无法完成包 (%1)。</translation>
    </message>
</context>
<context>
    <name>Creators</name>
    <message>
        <source>Node Dummy</source>
        <translation>虚拟节点</translation>
    </message>
    <message>
        <source>World Light</source>
        <translation>全局光源</translation>
    </message>
    <message>
        <source>Omni Light</source>
        <translation>全向光源</translation>
    </message>
    <message>
        <source>Player Dummy</source>
        <translation>虚拟玩家</translation>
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
    <message>
        <source>Select Track</source>
        <translation>选择轨迹</translation>
    </message>
    <message>
        <source>Tracks (*.track)</source>
        <translation>轨迹 (*.track)</translation>
    </message>
    <message>
        <source>Save Track</source>
        <translation>保存轨迹</translation>
    </message>
    <message>
        <source>Select Material</source>
        <translation>选择材质</translation>
    </message>
    <message>
        <source>Materials (*.mat)</source>
        <translation>材质 (*.mat)</translation>
    </message>
</context>
<context>
    <name>EditorShortcuts</name>
    <message>
        <source>Open World</source>
        <translation>打开世界</translation>
    </message>
</context>
<context>
    <name>EditorStopper</name>
    <message>
        <source>Pausing Editor modules.</source>
        <translation>正在暂停编辑器模块。</translation>
    </message>
</context>
<context>
    <name>EngineFilesSource</name>
    <message>
        <source>Preparing Engine files.</source>
        <translation>正在准备引擎文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] 未找到必需的文件 (%1)。</translation>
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
    <name>EngineViewportWindow</name>
    <message>
        <source>Engine Viewport</source>
        <translation>引擎视口</translation>
    </message>
    <message>
        <source>Waiting for the engine&apos;s picture</source>
        <translation>正在等待引擎的画面</translation>
    </message>
</context>
<context>
    <name>ExeSourceFactory</name>
    <message>
        <source>[Build Tool] The application icon is gone; the build has none.</source>
        <translation>[Build Tool] 应用程序图标已不存在；构建将没有图标。</translation>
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
    <name>ExtraEngineFilesSource</name>
    <message>
        <source>Preparing additional Engine files.</source>
        <translation>正在准备附加引擎文件。</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] 文件不存在 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Video API (Direct X) is not available for Linux.</source>
        <translation>[Build Tool] 视频 API (Direct X) 在 Linux 上不可用。</translation>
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
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Show this at startup</source>
        <translation>启动时显示</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>You&apos;ve changed language settings, please restart KorvaneEditor to apply your changes!</source>
        <translation>您已更改语言设置，请重新启动 KorvaneEditor 以应用更改！</translation>
    </message>
    <message>
        <source>DISCORD</source>
        <translation>DISCORD</translation>
    </message>
    <message>
        <source>The fastest way to get in touch with KORVANE enthusiasts and the development team. Discuss in real-time what’s important for you.</source>
        <translation>与 KORVANE 爱好者和开发团队取得联系的最快方式。实时讨论对您重要的事情。</translation>
    </message>
    <message>
        <source>Open KORVANE&apos;s official Discord channel</source>
        <translation>打开 KORVANE 官方 Discord 频道</translation>
    </message>
    <message>
        <source>GETTING STARTED</source>
        <translation>入门</translation>
    </message>
    <message>
        <source>First time with KORVANE? Start learning about its capabilities, terminology, and project workflow here.</source>
        <translation>第一次使用 KORVANE？从这里开始了解它的功能、术语和项目工作流程。</translation>
    </message>
    <message>
        <source>Read our &lt;b&gt;Getting Started&lt;/b&gt; section in our online documentation</source>
        <translation>阅读在线文档中的&lt;b&gt;入门&lt;/b&gt;部分</translation>
    </message>
    <message>
        <source>VIDEO TUTORIALS</source>
        <translation>视频教程</translation>
    </message>
    <message>
        <source>Learn KORVANE from UI to content optimization by watching our video tutorials.</source>
        <translation>观看我们的视频教程，学习从界面到内容优化的 KORVANE 知识。</translation>
    </message>
    <message>
        <source>Watch our video tutorials on Youtube</source>
        <translation>在 YouTube 上观看我们的视频教程</translation>
    </message>
    <message>
        <source>ONLINE DOCS</source>
        <translation>在线文档</translation>
    </message>
    <message>
        <source>Our thorough and well-organized documentation covers all aspects of development within KORVANE.</source>
        <translation>我们详尽且条理清晰的文档涵盖了 KORVANE 开发的方方面面。</translation>
    </message>
    <message>
        <source>Open the latest version of our online documentation at </source>
        <translation>打开最新版本的在线文档：</translation>
    </message>
    <message>
        <source>FORUM</source>
        <translation>论坛</translation>
    </message>
    <message>
        <source>Have a question? Experienced KORVANE developers answer it on our forum.</source>
        <translation>有问题吗？经验丰富的 KORVANE 开发者会在我们的论坛上解答。</translation>
    </message>
    <message>
        <source>Ask the community on our forum at </source>
        <translation>在我们的论坛上向社区提问：</translation>
    </message>
</context>
<context>
    <name>ImpostorGrabberWindow</name>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Impostor 生成器</translation>
    </message>
    <message>
        <source>Final Image</source>
        <translation>最终图像</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the final image (model as is) for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成最终图像（模型原样）。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the final image name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;最终图像名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Albedo</source>
        <translation>反照率</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the albedo texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成反照率纹理。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the albedo texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;反照率纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>法线</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the normal texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成法线纹理。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the normals texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;法线纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>着色</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the shading texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成着色纹理。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the shading texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;着色纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Baked AO</source>
        <translation>烘焙 AO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the baked AO texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成烘焙 AO 纹理。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the baked ambient occlusion texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;烘焙环境光遮蔽纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSAO</source>
        <translation>SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the SSAO texture (not ray-traced SSAO)  for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成 SSAO 纹理（非光线追踪 SSAO）。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the SSAO (not ray-traced SSAO) texture name.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;SSAO texture is automatically applied in the material if there is no baked AO texture.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;SSAO 纹理（非光线追踪 SSAO）名称的后缀。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意：&lt;/b&gt;&lt;em&gt;如果没有烘焙 AO 纹理，材质会自动使用 SSAO 纹理。&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Translucence</source>
        <translation>透光</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the translucence texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为替身生成透光纹理。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the translucence texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;透光纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if the depth texture should be generated for the impostor.&lt;/p&gt;&lt;p&gt;This texture significantly improves the look of grabbed impostors so you can keep &quot;fake&quot; trees at a closer range at a little cost (useful for vegetation).&lt;/p&gt;</source>
        <translation>&lt;p&gt;指定是否为替身生成深度纹理。&lt;/p&gt;&lt;p&gt;此纹理能显著改善替身的外观，让“假”树以很小的代价保持在更近的距离（适用于植被）。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the depth texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;深度纹理名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Opacity Lerp Map</source>
        <translation>不透明度插值贴图</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if an additional texture should be generated for the impostor. This texture is used for smooth linear interpolation when the camera rotates around the object avoiding abrupt switching between the sprites.&lt;/p&gt;</source>
        <translation>&lt;p&gt;指定是否为替身生成附加纹理。当相机绕物体旋转时，该纹理用于平滑的线性插值，避免精灵之间的突然切换。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the opacity lerp map name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;不透明度插值贴图名称的后缀。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>With SSAO</source>
        <translation>含 SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture stores color values multiplied by the SSAO coefficient.&lt;/p&gt;&lt;p&gt;Makes it possible to improve the relief effect of the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;反照率纹理存储乘以 SSAO 系数的颜色值。&lt;/p&gt;&lt;p&gt;可增强替身的立体感。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Without SSAO</source>
        <translation>不含 SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture simply stores color values from the albedo buffer.&lt;/p&gt;&lt;p&gt;When selected, generated impostors look brighter.&lt;/p&gt;</source>
        <translation>&lt;p&gt;反照率纹理直接存储反照率缓冲区中的颜色值。&lt;/p&gt;&lt;p&gt;选中后生成的替身看起来更亮。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Vegetation</source>
        <translation>用于植被</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture will look rounded (i.e. it differs from the normal data stored in the normal buffer).&lt;/p&gt;</source>
        <translation>&lt;p&gt;法线纹理看起来是圆润的（即不同于法线缓冲区中的法线数据）。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Other Objects</source>
        <translation>用于其他物体</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture simply stores values from the normal buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;法线纹理直接存储法线缓冲区中的值。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture stores information on vegetation translucence. It imitates translucency of a tree crown at the edges.&lt;/p&gt;</source>
        <translation>&lt;p&gt;透光纹理存储植被的透光信息，模拟树冠边缘的透光效果。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture simply stores data from the translucence buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;透光纹理直接存储透光缓冲区中的数据。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Resolution of the grabbed texture.&lt;/p&gt;</source>
        <translation>&lt;p&gt;生成纹理的分辨率。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates horizontally around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;相机绕物体水平旋转时写入替身纹理的帧数。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of samples per pixel used for supersampling.&lt;/p&gt;&lt;p&gt;Grabbed image is rendered in higher resolution (&lt;em&gt;N&lt;/em&gt; times bigger) and than downsampled to the specified size. &lt;em&gt;Higher&lt;/em&gt; values provide better aliasing reduction.&lt;/p&gt;</source>
        <translation>&lt;p&gt;超级采样时每个像素的采样数。&lt;/p&gt;&lt;p&gt;图像以更高分辨率（&lt;em&gt;N&lt;/em&gt; 倍）渲染后再缩小到指定大小。值&lt;em&gt;越高&lt;/em&gt;抗锯齿效果越好。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates vertically around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;相机绕物体垂直旋转时写入替身纹理的帧数。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Aspect ratio (width/height) of the grabbed textures.&lt;/p&gt;&lt;p&gt;This parameter affects the size of the impostor texture cell that stores each grabbed frame.&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;If you grab impostors for an object having its height significantly greater than width (e.g. pine tree, lamp post, etc.), use &lt;b&gt;4/1&lt;/b&gt; aspect.&lt;/li&gt;&lt;li&gt;Vice versa, for horizontal objects (e.g. fallen pine tree) the value of &lt;b&gt;1/4&lt;/b&gt;  should be used.&lt;/li&gt;&lt;li&gt;If the original object&apos;s width and height are almost the same (e.g. spherical or cuboid-shaped objects), use the aspect of &lt;b&gt;1/1&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;生成纹理的宽高比（宽/高）。&lt;/p&gt;&lt;p&gt;此参数影响替身纹理中存储每一帧的单元大小。&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;如果物体的高度明显大于宽度（如松树、路灯杆等），使用 &lt;b&gt;4/1&lt;/b&gt;。&lt;/li&gt;&lt;li&gt;相反，对于水平物体（如倒下的松树），应使用 &lt;b&gt;1/4&lt;/b&gt;。&lt;/li&gt;&lt;li&gt;如果物体宽高几乎相同（如球形或立方体物体），使用 &lt;b&gt;1/1&lt;/b&gt;。&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Texture padding.&lt;/p&gt;&lt;p&gt;The recommended value is &lt;b&gt;256&lt;/b&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;纹理填充。&lt;/p&gt;&lt;p&gt;推荐值为 &lt;b&gt;256&lt;/b&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Impostors Creator</source>
        <translation>替身创建器</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>Texture file format</source>
        <translation>纹理文件格式</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Phi</source>
        <translation>Phi</translation>
    </message>
    <message>
        <source>Supersampling</source>
        <translation>超级采样</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create impostor for the selected object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为选中的物体创建替身。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Grabbing Impostor Textures...</source>
        <translation>正在生成替身纹理...</translation>
    </message>
    <message>
        <source>These textures could not be written, so they were not imported:
%1</source>
        <translation>无法写入以下纹理，因此未导入：
%1</translation>
    </message>
    <message>
        <source>The impostor material could not be made, so no impostor node was added. Check that the engine&apos;s impostor base materials are in the project and that the folder can be written.</source>
        <translation>无法创建替身材质，因此未添加替身节点。请检查引擎的替身基础材质是否在项目中，以及文件夹是否可写。</translation>
    </message>
    <message>
        <source>Memory ran out, so the impostor bake stopped. No impostor material or node was made and the world is as it was. A lower resolution or supersampling needs less memory.</source>
        <translation>内存不足，因此替身烘焙已停止。未创建替身材质或节点，世界保持原样。降低分辨率或超采样可减少内存占用。</translation>
    </message>
    <message>
        <source>These textures had been written when it stopped:
%1</source>
        <translation>停止时以下纹理已写入：
%1</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Surface Name</source>
        <translation>表面名称</translation>
    </message>
    <message>
        <source>Mesh Name</source>
        <translation>网格名称</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>世界节点</translation>
    </message>
    <message>
        <source>Mesh Instances</source>
        <translation>网格实例</translation>
    </message>
    <message>
        <source>Polygons Per Surface</source>
        <translation>每表面多边形</translation>
    </message>
    <message>
        <source>Viewport Polygons</source>
        <translation>视口多边形</translation>
    </message>
    <message>
        <source>Shadow Polygons</source>
        <translation>阴影多边形</translation>
    </message>
    <message>
        <source>Reflection Polygons</source>
        <translation>反射多边形</translation>
    </message>
    <message>
        <source>Sum Polygons</source>
        <translation>多边形总数</translation>
    </message>
    <message>
        <source>Min Visibility</source>
        <translation>最小可见距离</translation>
    </message>
    <message>
        <source>Max Visibility</source>
        <translation>最大可见距离</translation>
    </message>
    <message>
        <source>Min Fade</source>
        <translation>最小淡出距离</translation>
    </message>
    <message>
        <source>Max Fade</source>
        <translation>最大淡出距离</translation>
    </message>
    <message>
        <source>Min Parent</source>
        <translation>最小父级</translation>
    </message>
    <message>
        <source>Max Parent</source>
        <translation>最大父级</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>相交</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>碰撞</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>物理相交</translation>
    </message>
    <message>
        <source>Lightmap</source>
        <translation>光照贴图</translation>
    </message>
    <message>
        <source>Custom Surface Texture</source>
        <translation>自定义表面纹理</translation>
    </message>
    <message>
        <source>Lighting Mode</source>
        <translation>光照模式</translation>
    </message>
    <message>
        <source>Cast Omni And Proj Shadows</source>
        <translation>投射点光源和投影光阴影</translation>
    </message>
    <message>
        <source>Cast World Shadows</source>
        <translation>投射世界光阴影</translation>
    </message>
    <message>
        <source>Cast Environment Probe Shadows</source>
        <translation>投射环境探针阴影</translation>
    </message>
    <message>
        <source>VRAM Size</source>
        <translation>显存大小</translation>
    </message>
    <message>
        <source>RAM Size</source>
        <translation>内存大小</translation>
    </message>
    <message>
        <source>Disk Size</source>
        <translation>磁盘大小</translation>
    </message>
    <message>
        <source>Dips</source>
        <translation>绘制调用</translation>
    </message>
    <message>
        <source>Sum Dips</source>
        <translation>绘制调用总数</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静态</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>动态</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
</context>
<context>
    <name>Korvane::detail::TrackEditorPanel</name>
    <message>
        <source>Track time: %1</source>
        <translation>轨道时间：%1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Time: %1 / %2</source>
        <translation>时间：%1 / %2</translation>
    </message>
    <message>
        <source>Set Key</source>
        <translation>设置关键帧</translation>
    </message>
    <message>
        <source>Keys the node of the current key where it stands now, at the time shown</source>
        <translation>在显示的时间，为当前关键帧的节点按其现在的位置设置关键帧</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor::Application</name>
    <message>
        <source>KorvaneEditor</source>
        <translation>KorvaneEditor</translation>
    </message>
    <message>
        <source>A thread could not start, so the editor has to close: the system allows no further thread now. Close programs you don&apos;t need or raise the limit on processes, then start the editor again.</source>
        <translation>无法启动线程，因此编辑器必须关闭：系统当前不允许再创建线程。请关闭不需要的程序或提高进程数限制，然后重新启动编辑器。</translation>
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
    <message>
        <source>Opaque</source>
        <translation>不透明</translation>
    </message>
    <message>
        <source>Opaque Tessellated</source>
        <translation>不透明（曲面细分）</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Transparent Tessellated</source>
        <translation>透明（曲面细分）</translation>
    </message>
    <message>
        <source>Unlit</source>
        <translation>无光照</translation>
    </message>
    <message>
        <source>Unlit Tessellated</source>
        <translation>无光照（曲面细分）</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>片段</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>几何</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>顶点</translation>
    </message>
    <message>
        <source>YPK</source>
        <translation>YPK</translation>
    </message>
    <message>
        <source>Create World</source>
        <translation>创建世界</translation>
    </message>
    <message>
        <source>Create Landscape Layer Map</source>
        <translation>创建地形图层贴图</translation>
    </message>
    <message>
        <source>Material Graph</source>
        <translation>材质图</translation>
    </message>
    <message>
        <source>Material Subgraph</source>
        <translation>材质子图</translation>
    </message>
    <message>
        <source>Create Material</source>
        <translation>创建材质</translation>
    </message>
    <message>
        <source>Inherit From Base Material</source>
        <translation>从基础材质继承</translation>
    </message>
    <message>
        <source>Create Code</source>
        <translation>创建代码</translation>
    </message>
    <message>
        <source>C# Component</source>
        <translation>C# 组件</translation>
    </message>
    <message>
        <source>Base Material</source>
        <translation>基础材质</translation>
    </message>
    <message>
        <source>Decal</source>
        <translation>贴花</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Custom Post</source>
        <translation>自定义后期处理</translation>
    </message>
    <message>
        <source>Shader</source>
        <translation>着色器</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Initializing material graphs...</source>
        <translation>正在初始化材质图...</translation>
    </message>
    <message>
        <source>Initializing assets...</source>
        <translation>正在初始化资源...</translation>
    </message>
    <message>
        <source>Initializing auxiliary systems...</source>
        <translation>正在初始化辅助系统...</translation>
    </message>
    <message>
        <source>Initializing engine...</source>
        <translation>正在初始化引擎...</translation>
    </message>
    <message>
        <source>KorvaneEditor</source>
        <translation>KorvaneEditor</translation>
    </message>
    <message>
        <source>The engine could not start, so the editor has to close. Check that the project&apos;s data folder exists and can be read; the engine log tells more.</source>
        <translation>引擎无法启动，编辑器必须关闭。请检查项目的数据文件夹是否存在且可读；详细信息请查看引擎日志。</translation>
    </message>
    <message>
        <source>If it&apos;s too slow, open data/configs/default.boot and change materials_loading_mode to 1.</source>
        <translation>如果速度过慢，请打开 data/configs/default.boot 并将 materials_loading_mode 改为 1。</translation>
    </message>
    <message>
        <source>Shaders Compilation... %1%</source>
        <translation>正在编译着色器... %1%</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>导入包</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>导出包</translation>
    </message>
    <message>
        <source>Cratehold Package History</source>
        <translation>Cratehold 包历史记录</translation>
    </message>
    <message>
        <source>Precompile All Shaders</source>
        <translation>预编译所有着色器</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;开启或关闭项目中所有着色器的强制编译。&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;警告！&lt;/b&gt;&lt;/font&gt; &lt;b&gt;着色器缓存是获得最佳且稳定性能的必要条件。禁用缓存生成会导致运行时出现大量卡顿！&lt;/b&gt;&lt;/p&gt;&lt;p&gt;在着色器缓存未完全生成的情况下测量性能毫无意义！&lt;/p&gt;&lt;p&gt;您可以暂时禁用此选项，但在将最终构建交付给客户之前，请务必重新启用。请记住，着色器缓存只生成一次，已缓存的着色器不会被再次编译。&lt;/p&gt;&lt;p&gt;创建最终构建时，您还可以通过&lt;b&gt;创建构建&lt;/b&gt;工具启用额外的着色器缓存生成。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Please, don&apos;t modify &quot;auto_quit&quot; variable. Editor is responsible for shutting down the Engine.</source>
        <translation>请不要修改 &quot;auto_quit&quot; 变量。引擎由编辑器负责关闭。</translation>
    </message>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>编辑器插件管理器</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;. Will use the default cache directory: &quot;%2&quot;.</source>
        <translation>缓存目录不可写：&quot;%1&quot;。将使用默认缓存目录：&quot;%2&quot;。</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;.</source>
        <translation>缓存目录不可写：&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Initializing assets... %2%</source>
        <translation>正在初始化资源... %2%</translation>
    </message>
    <message>
        <source>Assets Using This One</source>
        <translation>使用此资源的资源</translation>
    </message>
    <message>
        <source>World Nodes Using This One</source>
        <translation>使用此资源的世界节点</translation>
    </message>
    <message>
        <source>Assets Used</source>
        <translation>被使用的资源</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在分析项目中的资源，请稍候。
根据项目大小，此过程可能需要一些时间。</translation>
    </message>
    <message>
        <source>There are no selected assets.</source>
        <translation>没有选中的资源。</translation>
    </message>
    <message>
        <source>Select Asset To Replace</source>
        <translation>选择用于替换的资源</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>替换资源引用</translation>
    </message>
    <message>
        <source>Selected asset(s) will be permanently replaced in all other assets using them in this project.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>所选资源将在本项目中所有使用它们的其他资源里被永久替换。
确定要继续吗？
此操作无法撤销。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>Replacing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在替换项目中的资源，请稍候。
根据项目大小，此过程可能需要一些时间。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to create destination folder</source>
        <translation>无法创建目标文件夹</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Build Folder is not empty. All the files it contains will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>构建文件夹不为空。其中的所有文件都将被永久删除。
确定要继续吗？</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>保存世界</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before assembling the project?</source>
        <translation>当前世界包含未保存的更改。
是否在构建项目之前保存这些更改？</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before exporting the project?</source>
        <translation>当前世界包含未保存的更改。
是否在导出项目之前保存这些更改？</translation>
    </message>
    <message>
        <source>Project build successful</source>
        <translation>项目构建成功</translation>
    </message>
    <message>
        <source>All your C# components were built successfully.</source>
        <translation>所有 C# 组件均已成功构建。</translation>
    </message>
    <message>
        <source>Failed to build your project</source>
        <translation>项目构建失败</translation>
    </message>
    <message>
        <source>Errors were detected while building some of your C# components. Click this message for details.</source>
        <translation>构建部分 C# 组件时检测到错误。单击此消息查看详细信息。</translation>
    </message>
    <message>
        <source>A property with the specified name (%1) already exists in the project. Please try setting another name.</source>
        <translation>项目中已存在指定名称 (%1) 的属性。请尝试设置其他名称。</translation>
    </message>
    <message>
        <source>Can&apos;t rename C# Component. The name (%1) is invalid. Please try setting another name.</source>
        <translation>无法重命名 C# 组件。名称 (%1) 无效。请尝试设置其他名称。</translation>
    </message>
    <message>
        <source>The Build Folder (%1) holds files that no build made. All of them will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>构建文件夹（%1）中有并非由构建生成的文件。这些文件都将被永久删除。
确定要继续吗？</translation>
    </message>
    <message>
        <source>Failed to write to the destination folder (%1)</source>
        <translation>无法写入目标文件夹（%1）</translation>
    </message>
    <message>
        <source>The project&apos;s assets could not be read, so the editor has to close. The system may be short of memory: close programs you don&apos;t need and start the editor again; the log tells more.</source>
        <translation>无法读取项目的资源，因此编辑器必须关闭。系统可能内存不足：请关闭不需要的程序，然后重新启动编辑器；日志中有更多信息。</translation>
    </message>
</context>
<context>
    <name>LightBakingTool::ProgressWidget</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Baking light</source>
        <translation>正在烘焙光照</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>正在准备</translation>
    </message>
</context>
<context>
    <name>LightBakingWidget</name>
    <message>
        <source>Light Baking</source>
        <translation>光照烘焙</translation>
    </message>
    <message>
        <source>Whole World</source>
        <translation>整个世界</translation>
    </message>
    <message>
        <source>Selected Nodes</source>
        <translation>选中的节点</translation>
    </message>
    <message>
        <source>Bake:</source>
        <translation>烘焙：</translation>
    </message>
    <message>
        <source>Stopping the bake...</source>
        <translation>正在停止烘焙...</translation>
    </message>
    <message>
        <source>Waiting for the engine to bake lighting.</source>
        <translation>正在等待引擎烘焙光照。</translation>
    </message>
    <message>
        <source>The bake has ended.</source>
        <translation>烘焙已结束。</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>烘焙</translation>
    </message>
    <message>
        <source>Open a world to bake its lighting.</source>
        <translation>请打开一个世界以烘焙其光照。</translation>
    </message>
</context>
<context>
    <name>LightMeter</name>
    <message>
        <source>%1 lx</source>
        <translation>%1 lx</translation>
    </message>
</context>
<context>
    <name>LightMeterMaxIntensityWidget</name>
    <message>
        <source>Max intensity</source>
        <translation>最大强度</translation>
    </message>
</context>
<context>
    <name>MainExeFilesSource</name>
    <message>
        <source>Preparing main executable file.</source>
        <translation>正在准备主可执行文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] 所需文件不存在 (%1)。</translation>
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
    <name>MaterialEditor::MaterialGraphWindow</name>
    <message>
        <source>Material Graph - %1</source>
        <translation>材质图 - %1</translation>
    </message>
    <message>
        <source>Subgraphs:</source>
        <translation>子图：</translation>
    </message>
    <message>
        <source>Output material:</source>
        <translation>输出材质：</translation>
    </message>
</context>
<context>
    <name>MeshAnimationsWidget</name>
    <message>
        <source>Frames: %1</source>
        <translation>帧数：%1</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>第 %1 帧</translation>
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
    <name>OutputDirRemover</name>
    <message>
        <source>Removing build output directory.</source>
        <translation>正在删除构建输出文件夹。</translation>
    </message>
    <message>
        <source>[Build Tool] Refused to clear output directory (%1): %2</source>
        <translation>[Build Tool] 拒绝清空输出文件夹 (%1)：%2</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t clear output directory (%1).</source>
        <translation>[Build Tool] 无法清空输出文件夹 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create output directory (%1).</source>
        <translation>[Build Tool] 无法创建输出文件夹 (%1)。</translation>
    </message>
    <message>
        <source>it holds files that no build made, and nobody confirmed that they may be deleted.</source>
        <translation>其中有并非由构建生成的文件，且无人确认可以删除它们。</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t mark output directory (%1).</source>
        <translation>[Build Tool] 无法将输出文件夹 (%1) 标记为构建输出。</translation>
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
    <message>
        <source>[Package Export] can&apos;t write into (%1), it is one of the exported files.</source>
        <translation>[Package Export] 无法写入 (%1)，它是被导出的文件之一。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path is too long for a package.</source>
        <translation>[Package Export] 无法导出文件 (%1)：其路径对于包来说过长。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t open (%1) file for writing: %2.</source>
        <translation>[Package Export] 无法打开文件 (%1) 进行写入：%2。</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) file: %2.</source>
        <translation>[Package Export] 无法写入文件 (%1)：%2。</translation>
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
    <name>PipelineCreator</name>
    <message>
        <source>[Build Tool] Plugin name refused (%1).</source>
        <translation>[Build Tool] 插件名称被拒绝 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin name doesn&apos;t start with &quot;Korvane&quot; (%1).</source>
        <translation>[Build Tool] 插件名称不以 &quot;Korvane&quot; 开头 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Folder path holds a backslash (%1).</source>
        <translation>[Build Tool] 文件夹路径包含反斜杠 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Folder doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] 文件夹不存在 (%1)。</translation>
    </message>
</context>
<context>
    <name>PluginFilesSource</name>
    <message>
        <source>Preparing plugin files.</source>
        <translation>正在准备插件文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin file not found (%1).</source>
        <translation>[Build Tool] 未找到插件文件 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin dependency file not found (%1).</source>
        <translation>[Build Tool] 未找到插件依赖文件 (%1)。</translation>
    </message>
</context>
<context>
    <name>PrecompileAllShadersPopupWidget</name>
    <message>
        <source>Turn Off Shaders Precompilation</source>
        <translation>关闭着色器预编译</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;打开或关闭对项目中所有着色器的强制编译。&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;警告！&lt;/b&gt;&lt;/font&gt; &lt;b&gt;着色器缓存是获得最佳且稳定性能所必需的。关闭缓存生成会在运行时造成大量卡顿！&lt;/b&gt;&lt;/p&gt;&lt;p&gt;在着色器缓存未完全生成时进行性能测量毫无意义！&lt;/p&gt;&lt;p&gt;您可以暂时关闭此选项，但在将最终构建交付给客户之前务必重新打开。着色器缓存只生成一次，已缓存的着色器不会再次编译。&lt;/p&gt;&lt;p&gt;您也可以在使用 &lt;b&gt;Create Build&lt;/b&gt; 工具创建最终构建时启用额外的着色器缓存生成。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Compiling shaders:</source>
        <translation>正在编译着色器：</translation>
    </message>
    <message>
        <source>Current material:</source>
        <translation>当前材质：</translation>
    </message>
    <message>
        <source>%1 material%2 remaining</source>
        <translation>剩余材质%2：%1</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of the word material</comment>
        <translation>数</translation>
    </message>
</context>
<context>
    <name>PrecompileShaders</name>
    <message>
        <source>Create Materials - %1%.</source>
        <translation>创建材质 - %1%。</translation>
    </message>
    <message>
        <source>Shaders compilation - %1%.</source>
        <translation>着色器编译 - %1%。</translation>
    </message>
</context>
<context>
    <name>RandomizerWidget</name>
    <message>
        <source>Randomizer</source>
        <translation>随机化工具</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 X 轴的最小偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 X 轴的最大偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Y 轴的最小偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Y 轴的最大偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Z 轴的最小偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Z 轴的最大偏移，单位为单位长度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 X 轴的最小旋转角度，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 X 轴的最大旋转，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 Y 轴的最小旋转角度，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 Y 轴的最大旋转，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 Z 轴的最小旋转角度，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点绕 Z 轴的最大旋转，单位为度。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles uniform scale on and off.&lt;/p&gt;&lt;p&gt;When enabled a single scaling factor range will be used for all axes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;打开或关闭统一缩放。&lt;/p&gt;&lt;p&gt;启用后，所有轴使用同一个缩放系数范围。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Uniform scale</source>
        <translation>统一缩放</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 X 轴的最小缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 X 轴的最大缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Y 轴的最小缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Y 轴的最大缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Z 轴的最小缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;所选节点沿 Z 轴的最大缩放系数。&lt;/p&gt;&lt;p&gt;要缩小所选节点，请指定 &lt;b&gt;[0;1)&lt;/b&gt; 范围内的值&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles adding the specified nodes as &lt;em&gt;NodeReferences&lt;/em&gt; to the scene on and off.&lt;/p&gt;&lt;p&gt;When disabled, the replaced nodes will change their types to the types of the replacing nodes stored in the &lt;b&gt;*.node&lt;/b&gt; files.&lt;/p&gt;</source>
        <translation>&lt;p&gt;打开或关闭将指定节点以 &lt;em&gt;NodeReference&lt;/em&gt; 形式添加到场景。&lt;/p&gt;&lt;p&gt;关闭时，被替换的节点将变为 &lt;b&gt;*.node&lt;/b&gt; 文件中替换节点的类型。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Place Nodes as NodeReference</source>
        <translation>以 NodeReference 放置节点</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new &lt;b&gt;*.node&lt;/b&gt; or &lt;b&gt;*. mesh&lt;/b&gt; file to be used to replace selected nodes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;添加一个用于替换所选节点的新 &lt;b&gt;*.node&lt;/b&gt; 或 &lt;b&gt;*.mesh&lt;/b&gt; 文件。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Replace selected nodes with the ones taken randomly from the list above, having ther transformation parameters set randomly according to specified ranges for translation, rotation and scale.&lt;/p&gt;</source>
        <translation>&lt;p&gt;用从上方列表中随机选取的节点替换所选节点，其变换参数按指定的平移、旋转和缩放范围随机设置。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
</context>
<context>
    <name>ResettableWidget</name>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
</context>
<context>
    <name>ScriptLauncherFilesSource</name>
    <message>
        <source>[Build Tool] The launcher script cannot pass the argument (%1).</source>
        <translation>[Build Tool] 启动脚本无法传递参数 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] System is unknown (%1).</source>
        <translation>[Build Tool] [内部错误] 未知系统 (%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] The launcher script cannot name the file (%1).</source>
        <translation>[Build Tool] 启动脚本无法引用文件 (%1)。</translation>
    </message>
    <message>
        <source>Preparing Launcher files (script).</source>
        <translation>正在准备启动器文件 (脚本)。</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (script config).</source>
        <translation>[Build Tool] 无法创建临时文件 (脚本配置)。</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>编辑器</translation>
    </message>
    <message>
        <source>Show tool tips</source>
        <translation>显示工具提示</translation>
    </message>
    <message>
        <source>Precompile all shaders</source>
        <translation>预编译所有着色器</translation>
    </message>
    <message>
        <source>Advanced node view</source>
        <translation>高级节点视图</translation>
    </message>
    <message>
        <source>Update while the editor is inactive</source>
        <translation>编辑器处于非活动状态时仍更新</translation>
    </message>
    <message>
        <source>Reopen the last world at the next start</source>
        <translation>下次启动时重新打开上一个世界</translation>
    </message>
    <message>
        <source>Editor cache folder</source>
        <translation>编辑器缓存文件夹</translation>
    </message>
    <message>
        <source>Terrain cache folder</source>
        <translation>地形缓存文件夹</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Show help at startup</source>
        <translation>启动时显示帮助</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>Import new files at start</source>
        <translation>启动时导入新文件</translation>
    </message>
    <message>
        <source>GPU texture compression</source>
        <translation>GPU 纹理压缩</translation>
    </message>
    <message>
        <source>World</source>
        <translation>世界</translation>
    </message>
    <message>
        <source>Select created nodes</source>
        <translation>选中新建的节点</translation>
    </message>
    <message>
        <source>Extensions of your own text files in which asset references are looked for, separated by commas.</source>
        <translation>用于查找资源引用的自定义文本文件扩展名，以逗号分隔。</translation>
    </message>
    <message>
        <source>Text file extensions</source>
        <translation>文本文件扩展名</translation>
    </message>
</context>
<context>
    <name>ShadersCompilationPopupWidget</name>
    <message>
        <source>Compiling Shaders</source>
        <translation>正在编译着色器</translation>
    </message>
</context>
<context>
    <name>SoundFilesSource</name>
    <message>
        <source>Preparing a sound library.</source>
        <translation>正在准备声音库。</translation>
    </message>
    <message>
        <source>[Build Tool] File not found (%1).</source>
        <translation>[Build Tool] 未找到文件 (%1)。</translation>
    </message>
</context>
<context>
    <name>TextureScreenDensityWidget</name>
    <message>
        <source>Below 0.5 texels per pixel</source>
        <translation>每像素低于 0.5 纹素</translation>
    </message>
    <message>
        <source>About 1 texel per pixel</source>
        <translation>每像素约 1 纹素</translation>
    </message>
    <message>
        <source>Above 2 texels per pixel</source>
        <translation>每像素高于 2 纹素</translation>
    </message>
    <message>
        <source>Mip level 0</source>
        <translation>Mip 级别 0</translation>
    </message>
    <message>
        <source>Mip level 1</source>
        <translation>Mip 级别 1</translation>
    </message>
    <message>
        <source>Mip level 2</source>
        <translation>Mip 级别 2</translation>
    </message>
    <message>
        <source>Mip level 3</source>
        <translation>Mip 级别 3</translation>
    </message>
    <message>
        <source>Mip level 4 and above</source>
        <translation>Mip 级别 4 及以上</translation>
    </message>
    <message>
        <source>Texture Mip Levels</source>
        <translation>纹理 Mip 级别</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>纹理屏幕密度</translation>
    </message>
</context>
<context>
    <name>ThumbnailsGenerationPopupWidget</name>
    <message>
        <source>Thumbnails Generation</source>
        <translation>正在生成缩略图</translation>
    </message>
    <message>
        <source>Current Asset:</source>
        <translation>当前资源：</translation>
    </message>
</context>
<context>
    <name>Tracker</name>
    <message>
        <source>Tracker</source>
        <translation>轨迹编辑器</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Can&apos;t load track
</source>
        <translation>无法加载轨迹
</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Clear tracks?</source>
        <translation>清除轨迹？</translation>
    </message>
    <message>
        <source>Tracker - %1</source>
        <translation>轨迹编辑器 - %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>UserFilesSource</name>
    <message>
        <source>Preparing user files.</source>
        <translation>正在准备用户文件。</translation>
    </message>
    <message>
        <source>[Build Tool] Rule skipped, its destination leaves the build folder (%1 -&gt; %2).</source>
        <translation>[Build Tool] 已跳过规则，其目标位于构建文件夹之外 (%1 -&gt; %2)。</translation>
    </message>
    <message>
        <source>[Build Tool] Path (and/or wildcard) not recognized (%1).</source>
        <translation>[Build Tool] 无法识别路径（和/或通配符）(%1)。</translation>
    </message>
    <message>
        <source>[Build Tool] No files will be copied from this path (%1).</source>
        <translation>[Build Tool] 不会从此路径复制任何文件 (%1)。</translation>
    </message>
</context>
<context>
    <name>VideoGrabberController</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error grabbing sequence: track not specified</source>
        <translation>录制序列出错：未指定轨迹</translation>
    </message>
    <message>
        <source>Error grabbing sequence: failed to load track &quot;%1&quot;</source>
        <translation>录制序列出错：无法加载轨迹“%1”</translation>
    </message>
</context>
<context>
    <name>VideoGrabberForm</name>
    <message>
        <source>Video Grabber</source>
        <translation>视频录制</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a single screenshot.&lt;/p&gt;</source>
        <translation>&lt;p&gt;截取单张屏幕截图。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Single shot</source>
        <translation>单张截图</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a sequence of screenshots with the specified FPS according to the loaded &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;按照已加载的 &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; 文件以指定帧率截取一系列屏幕截图。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>&lt;p&gt;Frame rate of the track animation to grab.&lt;/p&gt;</source>
        <translation>&lt;p&gt;要录制的轨迹动画的帧率。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>帧/秒</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to a &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; 文件的路径。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Tracker file</source>
        <translation>轨迹文件</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像机</translation>
    </message>
    <message>
        <source>&lt;p&gt;Camera, the viewport of which should be captured.&lt;/p&gt;</source>
        <translation>&lt;p&gt;要录制其视图的摄像机。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Update the list of available cameras.&lt;/p&gt;</source>
        <translation>&lt;p&gt;更新可用摄像机列表。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>&lt;p&gt;Warm up of the video grabber: the number of frames to skip before capturing the viewport.&lt;/p&gt;</source>
        <translation>&lt;p&gt;视频录制的预热：开始录制视图前跳过的帧数。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Output width.</source>
        <translation>输出宽度。</translation>
    </message>
    <message>
        <source>Output height.</source>
        <translation>输出高度。</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset to the current viewport resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;重置为当前视口的分辨率。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Anti-aliasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <source>&lt;p&gt;Anti-aliasing mode for the output image.&lt;/p&gt;
&lt;p&gt;The image is captured with the output resolution multiplied by the specified value (by 2 or 4) and then it is resized to the initial output resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;输出图像的抗锯齿模式。&lt;/p&gt;
&lt;p&gt;图像以输出分辨率乘以指定值（2 或 4）进行录制，然后缩小到原始输出分辨率。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Output Files</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Destination folder.</source>
        <translation>目标文件夹。</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>8 bit per channel</source>
        <translation>每通道 8 位</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles capturing of the transparent background of the scene on and off.&lt;/p&gt;</source>
        <translation>&lt;p&gt;开启或关闭场景透明背景的录制。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Background alpha mask</source>
        <translation>背景 Alpha 遮罩</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>16 bit per channel</source>
        <translation>每通道 16 位</translation>
    </message>
    <message>
        <source>File saved: %1
</source>
        <translation>文件已保存：%1
</translation>
    </message>
    <message>
        <source>Sequence saved
</source>
        <translation>序列已保存
</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot save file: %1</source>
        <translation>无法保存文件：%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Resolution settings are very high and driver can crash during capturing.</source>
        <translation>分辨率设置过高，录制过程中驱动程序可能会崩溃。</translation>
    </message>
    <message>
        <source>Proceed anyway?</source>
        <translation>仍要继续吗？</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>保存路径</translation>
    </message>
</context>
<context>
    <name>VideoGrabberProgress</name>
    <message>
        <source>Grabbing...</source>
        <translation>正在录制...</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>%1 / %2 frames</source>
        <translation>%1 / %2 帧</translation>
    </message>
</context>
<context>
    <name>VideoGrabberState</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Can&apos;t find &quot;%1&quot; player</source>
        <translation>找不到玩家“%1”</translation>
    </message>
</context>
<context>
    <name>ViewportManager</name>
    <message>
        <source>Viewport %1</source>
        <translation>视口 %1</translation>
    </message>
</context>
<context>
    <name>ViewportWindowScene</name>
    <message>
        <source>Lit</source>
        <translation>光照</translation>
    </message>
    <message>
        <source>Light Meter</source>
        <translation>照度计</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>纹理屏幕密度</translation>
    </message>
    <message>
        <source>Texture Screen Density (Mip Levels)</source>
        <translation>纹理屏幕密度（Mip 级别）</translation>
    </message>
    <message numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n 个节点</numerusform>
        </translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Render Debug Mode</source>
        <translation>渲染调试模式</translation>
    </message>
    <message>
        <source>Frame World</source>
        <translation>聚焦整个世界</translation>
    </message>
    <message>
        <source>Skinned Mesh Helpers</source>
        <translation>蒙皮网格辅助对象</translation>
    </message>
</context>
<context>
    <name>WindowsDefenderDisabler</name>
    <message>
        <source>This may be caused by Windows Defender (Microsoft Defender), do you want to disable Defender checks for the following paths?&lt;ul&gt;</source>
        <translation>这可能是 Windows Defender（Microsoft Defender）造成的，是否要对以下路径禁用 Defender 检查？&lt;ul&gt;</translation>
    </message>
    <message>
        <source>Editor startup takes too much time.</source>
        <translation>编辑器启动耗时过长。</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>不再询问</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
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
        <source>a link there has this name</source>
        <translation>该位置已有同名链接</translation>
    </message>
    <message>
        <source>a folder there has this name</source>
        <translation>该位置已有同名文件夹</translation>
    </message>
    <message>
        <source>another file there has this name</source>
        <translation>该位置已有另一个同名文件</translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation>该文件或其所在文件夹为只读</translation>
    </message>
    <message>
        <source>the name is longer than the file system takes</source>
        <translation>名称超出文件系统允许的长度</translation>
    </message>
    <message>
        <source>the file system refused it (see the log)</source>
        <translation>文件系统拒绝了此操作（详见日志）</translation>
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
    <name>as::AssetPickerDialog</name>
    <message>
        <source>Search by path</source>
        <translation>按路径搜索</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
</context>
<context>
    <name>as::Browser</name>
    <message>
        <source>Asset Browser</source>
        <translation>资源浏览器</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Show Who Uses</source>
        <translation>显示使用方</translation>
    </message>
    <message>
        <source>Show What Nodes Use</source>
        <translation>显示使用它的节点</translation>
    </message>
    <message>
        <source>Show What Assets Are Used</source>
        <translation>显示所用资源</translation>
    </message>
    <message>
        <source>Replace Assets and Runtimes</source>
        <translation>替换资源和运行时</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>导出为包</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>as::ProgressFormatter</name>
    <message>
        <source>Indexing</source>
        <translation>正在索引</translation>
    </message>
    <message>
        <source>Validating</source>
        <translation>正在验证</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>正在导入</translation>
    </message>
    <message>
        <source>Reimporting</source>
        <translation>正在重新导入</translation>
    </message>
    <message>
        <source>Applying parameters to</source>
        <translation>正在应用参数于</translation>
    </message>
    <message>
        <source>Restoring</source>
        <translation>正在恢复</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在复制</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>正在移动</translation>
    </message>
    <message>
        <source>Removing</source>
        <translation>正在删除</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>正在转换</translation>
    </message>
    <message>
        <source>Migrating</source>
        <translation>正在迁移</translation>
    </message>
</context>
<context>
    <name>as_deps::DependencyWindow</name>
    <message>
        <source>Lost</source>
        <translation>丢失</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>缺失</translation>
    </message>
    <message>
        <source>No asset or file has this GUID.</source>
        <translation>没有任何资源或文件具有此 GUID。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Changed since the search.</source>
        <translation>搜索后已更改。</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>世界节点</translation>
    </message>
    <message>
        <source>Node ID %1</source>
        <translation>节点 ID %1</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>显示使用此资源的资源</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>显示使用此资源的节点</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>显示被使用的资源</translation>
    </message>
</context>
<context>
    <name>as_deps::NodesUsingThisOneWindow</name>
    <message>
        <source>World Nodes Using This One</source>
        <translation>使用此资源的世界节点</translation>
    </message>
    <message>
        <source>The nodes of the open world that reference each asset.</source>
        <translation>打开的世界中引用各个资源的节点。</translation>
    </message>
    <message>
        <source>No world is open: open a world to see which of its nodes use the assets.</source>
        <translation>没有打开的世界：请打开一个世界以查看其中哪些节点使用了这些资源。</translation>
    </message>
    <message>
        <source>No node of the world uses it.</source>
        <translation>世界中没有节点使用它。</translation>
    </message>
</context>
<context>
    <name>as_deps::UsedWindow</name>
    <message>
        <source>Assets Used</source>
        <translation>被使用的资源</translation>
    </message>
    <message>
        <source>The assets and files that each asset references; lost references are marked.</source>
        <translation>各资源所引用的资源和文件；丢失的引用已标出。</translation>
    </message>
    <message>
        <source>It uses nothing.</source>
        <translation>它未使用任何内容。</translation>
    </message>
</context>
<context>
    <name>as_deps::UsingThisOneWindow</name>
    <message>
        <source>Assets Using This One</source>
        <translation>使用此资源的资源</translation>
    </message>
    <message>
        <source>The assets and files of the project that reference each asset.</source>
        <translation>项目中引用各个资源的资源和文件。</translation>
    </message>
    <message>
        <source>Nothing uses it.</source>
        <translation>没有任何内容使用它。</translation>
    </message>
</context>
<context>
    <name>build::AssetListWindow</name>
    <message>
        <source>Check List</source>
        <translation>检查列表</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsModel</name>
    <message>
        <source>Force-Include List</source>
        <translation>强制包含列表</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>运行时</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>源文件</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsWidget</name>
    <message>
        <source>Add Line</source>
        <translation>添加行</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new line to the table below.&lt;/p&gt;</source>
        <translation>&lt;p&gt;在下方表格中添加新行。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset the list back to its initial state&lt;/p&gt;</source>
        <translation>&lt;p&gt;将列表重置为初始状态&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check the list for possible mistakes and inconsistencies (the results are displayed in the &lt;b&gt;Check List&lt;/b&gt; window).&lt;/p&gt;&lt;p&gt;For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. But be careful, as checking only Runtime for &lt;b&gt;.png&lt;/b&gt; textures will result in ignoring the ones with the &lt;b&gt;Unchanged&lt;/b&gt; option enabled (i.e. having no runtime), they simply won&apos;t be included.&lt;/p&gt;</source>
        <translation>&lt;p&gt;检查列表中可能存在的错误和不一致之处（结果显示在&lt;b&gt;检查列表&lt;/b&gt;窗口中）。&lt;/p&gt;&lt;p&gt;对于列表中的每种资源，您可以指定包含&lt;em&gt;运行时&lt;/em&gt;文件还是&lt;em&gt;源&lt;/em&gt;文件。但请注意：如果对 &lt;b&gt;.png&lt;/b&gt; 纹理只勾选“运行时”，那么启用了&lt;b&gt;不变&lt;/b&gt;选项（即没有运行时）的纹理将被忽略，它们根本不会被包含。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Remove Line</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Remove Lines</source>
        <translation>删除多行</translation>
    </message>
</context>
<context>
    <name>build::AssetsListModel</name>
    <message>
        <source>          [Source and Runtime]</source>
        <translation>          [源文件和运行时]</translation>
    </message>
    <message>
        <source>          [Source]</source>
        <translation>          [源文件]</translation>
    </message>
    <message>
        <source>          [Source and it has a Runtime]</source>
        <translation>          [源文件，但有运行时]</translation>
    </message>
    <message>
        <source>          [Runtime]</source>
        <translation>          [运行时]</translation>
    </message>
    <message>
        <source>          [No Runtime]</source>
        <translation>          [无运行时]</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesModel</name>
    <message>
        <source>From (Absolute Path)</source>
        <translation>源（绝对路径）</translation>
    </message>
    <message>
        <source>To (Relative Path)</source>
        <translation>目标（相对路径）</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesWidget</name>
    <message>
        <source>Add Line</source>
        <translation>添加行</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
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
    <name>build::PackExcludesWidget</name>
    <message>
        <source>Exclude Extensions</source>
        <translation>排除扩展名</translation>
    </message>
    <message>
        <source>Exclude Dirs</source>
        <translation>排除目录</translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation>排除文件</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>添加行</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>build::PathDelegate</name>
    <message>
        <source>Select file</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation>选择目录</translation>
    </message>
</context>
<context>
    <name>build::Presenter</name>
    <message>
        <source>Assembling files of your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在汇集项目文件，请稍候。
此过程可能需要一些时间，具体取决于项目的大小。</translation>
    </message>
    <message>
        <source>Build Error</source>
        <translation>构建错误</translation>
    </message>
    <message>
        <source>Some error has happened during project assembling.
Please look at the Console window for more information.</source>
        <translation>汇集项目时发生错误。
请查看控制台窗口以获取更多信息。</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>创建构建</translation>
    </message>
</context>
<context>
    <name>build::Window</name>
    <message>
        <source>Create Build</source>
        <translation>创建构建</translation>
    </message>
    <message>
        <source>Common Settings</source>
        <translation>通用设置</translation>
    </message>
    <message>
        <source>Launcher Default Settings</source>
        <translation>启动器默认设置</translation>
    </message>
    <message>
        <source>Delete Unused Assets</source>
        <translation>删除未使用的资源</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables to specify assets to be included in your final build. For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. &lt;/p&gt;&lt;p&gt;The Build tool scans all assets of the types specified as wildcards (including location) in the &lt;b&gt;Force-Include&lt;/b&gt; list (&lt;em&gt;*.world, *.cs, *.fbx, *.prop&lt;/em&gt;, etc.), automatically resolving all dependencies.&lt;/p&gt;&lt;p&gt;Thus, all assets in your project that are used by the assets of the specified types are collected and included in the final build.&lt;/p&gt;</source>
        <translation>&lt;p&gt;用于指定要包含在最终构建中的资源。对于列表中的每种资源，您可以指定包含&lt;em&gt;运行时&lt;/em&gt;文件还是&lt;em&gt;源&lt;/em&gt;文件。&lt;/p&gt;&lt;p&gt;构建工具会扫描&lt;b&gt;强制包含&lt;/b&gt;列表中以通配符（包括位置）指定的所有类型的资源（&lt;em&gt;*.world、*.cs、*.fbx、*.prop&lt;/em&gt; 等），并自动解析所有依赖项。&lt;/p&gt;&lt;p&gt;因此，项目中被指定类型的资源所使用的所有资源都会被收集并包含在最终构建中。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables adding user files to the build folder by filling in the table with two columns:&lt;ul&gt;&lt;li&gt;&lt;b&gt;From (Absolute Path)&lt;/b&gt; — an absolute path to a source file or folder. Folders can be specified using wildcards.&lt;/li&gt;&lt;li&gt;&lt;b&gt;To (Relative Path)&lt;/b&gt; — path to the destination folder relative to the &lt;b&gt;Build Folder&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;通过填写两列表格，将用户文件添加到构建文件夹：&lt;ul&gt;&lt;li&gt;&lt;b&gt;来源（绝对路径）&lt;/b&gt; — 源文件或文件夹的绝对路径。文件夹可以使用通配符指定。&lt;/li&gt;&lt;li&gt;&lt;b&gt;目标（相对路径）&lt;/b&gt; — 相对于&lt;b&gt;构建文件夹&lt;/b&gt;的目标文件夹路径。&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copy User Files</source>
        <translation>复制用户文件</translation>
    </message>
    <message>
        <source>Pack data files</source>
        <translation>打包数据文件</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create the final build for your project.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为您的项目创建最终构建。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Development</translation>
    </message>
    <message>
        <source>Build Type</source>
        <translation>构建类型</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the build that defines which binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — optimized binaries without any additional debug info.&lt;/li&gt;&lt;li&gt;For the &lt;b&gt;Development&lt;/b&gt; build, two types of binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — optimized,  with Microprofile enabled&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — unoptimized, with debug information available&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;构建类型，决定复制哪些二进制文件：&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — 经过优化、不含额外调试信息的二进制文件。&lt;/li&gt;&lt;li&gt;对于 &lt;b&gt;Development&lt;/b&gt; 构建，会复制两种二进制文件：&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — 经过优化，启用 Microprofile&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — 未优化，带有调试信息&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>项目名称</translation>
    </message>
    <message>
        <source>Name of the output executable (or .bat/.sh file)</source>
        <translation>输出可执行文件（或 .bat/.sh 文件）的名称</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the output folder where the build is going to be stored.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;ul&gt;&lt;li&gt;&lt;em&gt;Build folder shouldn&apos;t be inside your project&apos;s folder, as it may significantly increase its size.&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;Build folder should be empty; otherwise, its contents will be deleted.&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;存放构建的输出文件夹路径。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意&lt;/b&gt;：&lt;ul&gt;&lt;li&gt;&lt;em&gt;构建文件夹不应位于项目文件夹内，否则可能显著增加项目大小。&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;构建文件夹应为空，否则其中的内容将被删除。&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Build Folder</source>
        <translation>构建文件夹</translation>
    </message>
    <message>
        <source>Default World</source>
        <translation>默认世界</translation>
    </message>
    <message>
        <source>&lt;p&gt;World to be loaded when the application is started.&lt;/p&gt;&lt;p&gt;If no world is selected, a black screen would be displayed when running the application.&lt;/p&gt;</source>
        <translation>&lt;p&gt;应用程序启动时加载的世界。&lt;/p&gt;&lt;p&gt;如果未选择世界，运行应用程序时将显示黑屏。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>精度</translation>
    </message>
    <message>
        <source>Precision to be used</source>
        <translation>要使用的精度</translation>
    </message>
    <message>
        <source>&lt;p&gt;Set a custom icon for the application.&lt;/p&gt;&lt;p&gt;A square &lt;b&gt;.png&lt;/b&gt; image is expected.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为应用程序设置自定义图标。&lt;/p&gt;&lt;p&gt;需要一张正方形的 &lt;b&gt;.png&lt;/b&gt; 图像。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Application Icon</source>
        <translation>应用程序图标</translation>
    </message>
    <message>
        <source>Precompile Shaders</source>
        <translation>预编译着色器</translation>
    </message>
    <message>
        <source>&lt;p&gt;Generate shaders for the current Video API.&lt;/p&gt;&lt;p&gt;Shader cache increases performance and reduces spikes and freezes in the application, which makes it very important for the release build.&lt;/p&gt;&lt;p&gt;If shaders have already been precompiled, enabling this option won&apos;t affect the build time.&lt;/p&gt;</source>
        <translation>&lt;p&gt;为当前视频 API 生成着色器。&lt;/p&gt;&lt;p&gt;着色器缓存可提升性能并减少应用程序的卡顿和冻结，因此对发布构建非常重要。&lt;/p&gt;&lt;p&gt;如果着色器已经预编译，启用此选项不会影响构建时间。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gui Based</source>
        <translation>图形界面</translation>
    </message>
    <message>
        <source>.bat</source>
        <translation>.bat</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>&lt;p&gt;Launcher type:&lt;ul&gt;&lt;li&gt;&lt;b&gt;GUI-based&lt;/b&gt; — executable file with the &amp;lt;project_name&amp;gt; is created. Running this file opens the GUI with the default launcher settings.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Script&lt;/b&gt; — &amp;lt;project_name&amp;gt;.bat file (or .sh for Linux) containing the default launcher settings is created.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;启动器类型：&lt;ul&gt;&lt;li&gt;&lt;b&gt;图形界面&lt;/b&gt; — 创建名为 &amp;lt;project_name&amp;gt; 的可执行文件。运行该文件会打开带有默认启动器设置的界面。&lt;/li&gt;&lt;li&gt;&lt;b&gt;脚本&lt;/b&gt; — 创建包含默认启动器设置的 &amp;lt;project_name&amp;gt;.bat 文件（Linux 下为 .sh）。&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The image to be displayed in the launcher.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for GUI-based launcher only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;在启动器中显示的图像。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意&lt;/b&gt;：&lt;em&gt;仅适用于图形界面启动器&lt;/em&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Banner Image</source>
        <translation>横幅图像</translation>
    </message>
    <message>
        <source>Use OpenVR</source>
        <translation>使用 OpenVR</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenVR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;如果您的项目面向 VR 并需要 OpenVR 支持，请勾选此项。&lt;/p&gt;&lt;p&gt;此选项会在应用程序启动器中启用 VR 模式选择。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use Varjo</source>
        <translation>使用 Varjo</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires Varjo HMD support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;如果您的项目面向 VR 并需要 Varjo 头显支持，请勾选此项。&lt;/p&gt;&lt;p&gt;此选项会在应用程序启动器中启用 VR 模式选择。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use OpenXR</source>
        <translation>使用 OpenXR</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenXR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;如果您的项目面向 VR 并需要 OpenXR 支持，请勾选此项。&lt;/p&gt;&lt;p&gt;此选项会在应用程序启动器中启用 VR 模式选择。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>&lt;p&gt;Application screen resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;应用程序的屏幕分辨率。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Borderless Window</source>
        <translation>无边框窗口</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>&lt;p&gt;Fullscreen mode selector for the application:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Disabled&lt;/b&gt; - application shall run in windowed mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Enabled&lt;/b&gt; - application shall run in fullscreen mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Borderless Window&lt;/b&gt; - application shall run in fullwindow mode, when an application window is rendered without decorations&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;应用程序的全屏模式：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;禁用&lt;/b&gt; - 应用程序以窗口模式运行&lt;/li&gt;&lt;li&gt;&lt;b&gt;启用&lt;/b&gt; - 应用程序以全屏模式运行&lt;/li&gt;&lt;li&gt;&lt;b&gt;无边框窗口&lt;/b&gt; - 应用程序以满窗口模式运行，窗口不带边框装饰&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制文件</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the binary to be selected by default in the launcher, if the selected build type is &lt;b&gt;Development&lt;/b&gt; build:&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — optimized binary with Microprofile enabled for performance check&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — unoptimized binary with debug information&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;当构建类型为 &lt;b&gt;Development&lt;/b&gt; 时，启动器中默认选择的二进制文件类型：&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — 经过优化、启用 Microprofile 以检查性能的二进制文件&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — 未优化、带有调试信息的二进制文件&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Asserts</source>
        <translation>断言</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>视频调试</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggling the debug context of the Graphics API.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for the Development build type only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;切换图形 API 的调试上下文。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意&lt;/b&gt;：&lt;em&gt;仅适用于 Development 构建类型&lt;/em&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Release App</source>
        <translation>Release 应用程序</translation>
    </message>
    <message>
        <source>Development App</source>
        <translation>Development 应用程序</translation>
    </message>
    <message>
        <source>Debug App</source>
        <translation>Debug 应用程序</translation>
    </message>
    <message>
        <source>&lt;p&gt;Additional start-up command-line options.&lt;/p&gt;</source>
        <translation>&lt;p&gt;额外的启动命令行选项。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the binary to be run.&lt;/p&gt;&lt;p&gt;Defined automatically if the binary is in the &lt;b&gt;bin/&lt;/b&gt; folder. If it was moved elsewhere, the path to the file must be set manually.&lt;/p&gt;</source>
        <translation>&lt;p&gt;要运行的二进制文件路径。&lt;/p&gt;&lt;p&gt;如果二进制文件位于 &lt;b&gt;bin/&lt;/b&gt; 文件夹中，将自动确定。如果它被移到了别处，则必须手动设置文件路径。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>构建文件夹不能设置为当前数据目录或其任何子目录。
请选择其他位置。</translation>
    </message>
    <message>
        <source>Select destination path</source>
        <translation>选择目标路径</translation>
    </message>
    <message>
        <source>Select an executable file</source>
        <translation>选择可执行文件</translation>
    </message>
    <message>
        <source>(.png only)</source>
        <translation>（仅限 .png）</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerIgnoreListDialog</name>
    <message>
        <source>Ignore List</source>
        <translation>忽略列表</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>The ignore list has %1 lines, more than the %2 this window edits. Edit %3 in a text editor, or restore the defaults.</source>
        <translation>忽略列表有 %1 行，超过此窗口可编辑的 %2 行。请在文本编辑器中编辑 %3，或恢复默认值。</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerWindow</name>
    <message>
        <source>Similar Assets</source>
        <translation>相似资源</translation>
    </message>
    <message>
        <source>Cleaner</source>
        <translation>清理工具</translation>
    </message>
    <message>
        <source>Unused Assets</source>
        <translation>未使用的资源</translation>
    </message>
    <message>
        <source>Lost Assets</source>
        <translation>丢失的资源</translation>
    </message>
    <message>
        <source>Lost Runtimes</source>
        <translation>丢失的运行时文件</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Check the project for lost and unused assets</source>
        <translation>检查项目中丢失和未使用的资源</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>选择要检查的目标目录</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>重置目标目录选择</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>Delete only those unused assets that are currently selected in the list below</source>
        <translation>仅删除下方列表中当前选中的未使用资源</translation>
    </message>
    <message>
        <source>Delete Listed</source>
        <translation>删除列出的全部</translation>
    </message>
    <message>
        <source>Delete all unused assets contained in the list below</source>
        <translation>删除下方列表中的所有未使用资源</translation>
    </message>
    <message>
        <source>Show Ignore List...</source>
        <translation>显示忽略列表...</translation>
    </message>
    <message>
        <source>&lt;p&gt;List of wildcards defining assets to be ignored by Cleaner.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;if names of certain assets to be used are generated in your code (e.g. string concatenation or otherwise), it is recommended to put such assets to a separate folder and add to ignore list. Otherwise they can be removed by Cleaner as unused ones since their names are not explicitly referred to.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;定义清理工具应忽略的资源的通配符列表。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意：&lt;/b&gt;&lt;em&gt;如果某些需要使用的资源名称是在代码中生成的（例如通过字符串拼接等方式），建议将这些资源放入单独的文件夹并加入忽略列表。否则，由于它们的名称未被明确引用，清理工具可能会将其作为未使用资源删除。&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Delete only those lost runtimes that are currently selected in the list below</source>
        <translation>仅删除下方列表中当前选中的丢失运行时文件</translation>
    </message>
    <message>
        <source>Delete all lost runtimes contained in the list below</source>
        <translation>删除下方列表中的所有丢失运行时文件</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在分析项目中的资源，请稍候。
根据项目大小，此过程可能需要一些时间。</translation>
    </message>
</context>
<context>
    <name>cleaner::LostAssetsTableModel</name>
    <message>
        <source>Lost Asset</source>
        <translation>丢失的资源</translation>
    </message>
    <message>
        <source>Asset File</source>
        <translation>资源文件</translation>
    </message>
    <message>
        <source>Node Name</source>
        <translation>节点名称</translation>
    </message>
</context>
<context>
    <name>cleaner::LostRuntimesTableModel</name>
    <message>
        <source>Runtime Path</source>
        <translation>运行时路径</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>Node name</source>
        <translation>节点名称</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarFilter</name>
    <message>
        <source>Enable All</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>材质</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>纹理</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarTab</name>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Similarity Threshold(%)</source>
        <translation>相似度阈值(%)</translation>
    </message>
    <message>
        <source>Preview Resolution</source>
        <translation>预览分辨率</translation>
    </message>
    <message>
        <source>Resolution Of Compared Images</source>
        <translation>比较图像的分辨率</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>相似度</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>选择要检查的目标目录</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>重置目标目录选择</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>显示使用此资源的资源</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>显示使用此资源的世界节点</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>显示所用资源</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>替换资源链接</translation>
    </message>
</context>
<context>
    <name>cleaner::UnusedAssetsTableModel</name>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Asset Type</source>
        <translation>资源类型</translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>cs::Manager</name>
    <message>
        <source>The last C# compilation failed.</source>
        <translation>上一次 C# 编译失败。</translation>
    </message>
</context>
<context>
    <name>depr::InspectorPrivate</name>
    <message>
        <source>Parameters %1</source>
        <translation>参数 %1</translation>
    </message>
</context>
<context>
    <name>fs::EntryName</name>
    <message>
        <source>the name is empty</source>
        <translation>名称为空</translation>
    </message>
    <message>
        <source>the name is &quot;.&quot; or &quot;..&quot;, which name folders</source>
        <translation>名称为 &quot;.&quot; 或 &quot;..&quot;，它们表示文件夹</translation>
    </message>
    <message>
        <source>the name holds &quot;/&quot;, &quot;\&quot; or a null character, which would make it a path</source>
        <translation>名称包含 &quot;/&quot;、&quot;\&quot; 或空字符，会使其成为路径</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &quot;%2&quot;: %3.</source>
        <translation>无法将 %1 重命名为 &quot;%2&quot;：%3。</translation>
    </message>
</context>
<context>
    <name>mat::Presenter</name>
    <message>
        <source>Materials</source>
        <translation>材质</translation>
    </message>
</context>
<context>
    <name>pkg::ExportPackageWindow</name>
    <message>
        <source>Export Package</source>
        <translation>导出包</translation>
    </message>
    <message>
        <source>Add Files From Asset Browser</source>
        <translation>从资源浏览器添加文件</translation>
    </message>
    <message>
        <source>Add External Files</source>
        <translation>添加外部文件</translation>
    </message>
    <message>
        <source>&lt;p&gt;Include all dependent assets to the package (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;将所有依赖的资源包含到包中（材质使用的纹理、分配给对象的材质等）。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意：&lt;/b&gt; &lt;em&gt;这些资源在列表中以绿色标记&lt;/em&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Include &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>包含&lt;span style=&quot;color: %1;&quot;&gt;依赖项&lt;/span&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Collapse folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;折叠文件夹。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Expand folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;展开文件夹。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Load Preset</source>
        <translation>加载预设</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>保存预设</translation>
    </message>
    <message>
        <source>Total size of all assets to be exported to the package.</source>
        <translation>要导出到包中的所有资源的总大小。</translation>
    </message>
    <message>
        <source>Export selected assets to the package.</source>
        <translation>将所选资源导出到包中。</translation>
    </message>
    <message>
        <source>Package files (%1)</source>
        <translation>包文件 (%1)</translation>
    </message>
    <message>
        <source>Save Package as</source>
        <translation>包另存为</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>所选资源大小：%1</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Load Package Preset</source>
        <translation>加载包预设</translation>
    </message>
    <message>
        <source>Save Package Preset as</source>
        <translation>包预设另存为</translation>
    </message>
    <message>
        <source>Package Preset files (*.%1)</source>
        <translation>包预设文件 (*.%1)</translation>
    </message>
</context>
<context>
    <name>pkg::ImportPackageWindow</name>
    <message>
        <source>Import Package (%1)</source>
        <translation>导入包 (%1)</translation>
    </message>
    <message>
        <source>The path is not inside the project.</source>
        <translation>该路径不在项目内。</translation>
    </message>
    <message>
        <source>will be renamed as &apos;%1&apos; to resolve name collision.</source>
        <translation>将重命名为“%1”以解决名称冲突。</translation>
    </message>
    <message>
        <source>The same asset is found in the project.</source>
        <translation>项目中已存在相同的资源。</translation>
    </message>
    <message>
        <source>Asset with the same Source Runtime GUID is found in the project.</source>
        <translation>项目中存在具有相同源运行时 GUID 的资源。</translation>
    </message>
    <message>
        <source>Asset with the same Runtime GUID is found in the project.</source>
        <translation>项目中存在具有相同运行时 GUID 的资源。</translation>
    </message>
    <message>
        <source>The specified target mount point is read-only.</source>
        <translation>指定的目标挂载点为只读。</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>An editor plug-in runs code when the editor starts. It is imported only when you check it yourself.</source>
        <translation>编辑器插件会在编辑器启动时运行代码。只有您亲自勾选时才会导入。</translation>
    </message>
    <message>
        <source>editor plug-in: runs code when the editor starts</source>
        <translation>编辑器插件：编辑器启动时运行代码</translation>
    </message>
    <message>
        <source>&lt;p&gt;Import all dependent assets for the ones that are selected (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;导入所选资源依赖的全部资源（材质使用的纹理、分配给对象的材质等）。&lt;/p&gt;&lt;p&gt;&lt;b&gt;注意：&lt;/b&gt; &lt;em&gt;这些资源在列表中以绿色标记&lt;/em&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Force Import &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>强制导入&lt;span style=&quot;color: %1;&quot;&gt;依赖项&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Total size of all assets to be imported from the package.</source>
        <translation>将从包中导入的所有资源的总大小。</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>导入包</translation>
    </message>
    <message>
        <source>Import selected assets from the package.</source>
        <translation>从包中导入所选资源。</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>所选资源大小：%1</translation>
    </message>
    <message>
        <source>The project&apos;s disk is not ready for operation.</source>
        <translation>项目所在磁盘未就绪。</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>磁盘空间不足。可用空间：%1。</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>The path is too long.</source>
        <translation>路径过长。</translation>
    </message>
    <message>
        <source>%1 is a link that leads out of the data folder.</source>
        <translation>%1 是一个指向数据文件夹之外的链接。</translation>
    </message>
</context>
<context>
    <name>pkg::PackagePresenter</name>
    <message>
        <source>Select Packages To Import</source>
        <translation>选择要导入的包</translation>
    </message>
    <message>
        <source>Assets (*.zpackage)</source>
        <translation>资源 (*.zpackage)</translation>
    </message>
    <message>
        <source>Import Package (%1)</source>
        <translation>导入包 (%1)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open %1 file as package.&lt;/p&gt;&lt;p&gt;Possible causes:&lt;br&gt;-The package version is not supported by the current SDK version.&lt;br&gt;-The package is corrupted.&lt;br&gt;-The file is not a package.&lt;/p&gt;</source>
        <translation>&lt;p&gt;无法将文件 %1 作为包打开。&lt;/p&gt;&lt;p&gt;可能的原因：&lt;br&gt;-当前 SDK 版本不支持该包的版本。&lt;br&gt;-包已损坏。&lt;br&gt;-该文件不是包。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>导出包</translation>
    </message>
    <message>
        <source>Package preset: preset path and package path is equal.</source>
        <translation>Package preset: 预设路径与包路径相同。</translation>
    </message>
    <message>
        <source>Package preset: %1</source>
        <translation>Package preset: %1</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find file &quot;%1&quot;</source>
        <translation>Package preset: 找不到文件 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Package preset: there are no used assets or files in the &quot;%1&quot; preset.</source>
        <translation>Package preset: 预设 &quot;%1&quot; 中没有使用的资产或文件。</translation>
    </message>
    <message>
        <source>Package preset: dependencies walker failed.</source>
        <translation>Package preset: 依赖项查找失败。</translation>
    </message>
    <message>
        <source>Dependencies finding</source>
        <translation>正在查找依赖项</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset dependency &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: 找不到路径 &quot;%2&quot; 的依赖资产 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: 找不到路径 &quot;%2&quot; 的资产 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Package creating</source>
        <translation>正在创建包</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在分析项目中的资产，请稍候。
根据项目大小，此过程可能需要一些时间。</translation>
    </message>
    <message>
        <source>Export As Package</source>
        <translation>导出为包</translation>
    </message>
    <message>
        <source>Select Assets</source>
        <translation>选择资产</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Exporting assets from your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>正在导出项目中的资产，请稍候。
根据项目大小，此过程可能需要一些时间。</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported because the disk &quot;%2&quot; is not ready for operation.</source>
        <translation>无法导出包 &quot;%1&quot;，因为磁盘 &quot;%2&quot; 未就绪。</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be exported, there is not enough disk space.</source>
        <translation>无法导出包 &quot;%1&quot;，磁盘空间不足。</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported: the project&apos;s analysis did not finish, so %2 of the checked assets are unknown to it. Let the analysis finish and try again.</source>
        <translation>无法导出包 &quot;%1&quot;：项目分析未完成，其中 %2 个已选资产未知。请等待分析完成后重试。</translation>
    </message>
    <message>
        <source>The packages cannot be copied because the disk &quot;%1&quot; is not ready for operation.</source>
        <translation>无法复制包，因为磁盘 &quot;%1&quot; 未就绪。</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>磁盘空间不足。可用空间：%1。</translation>
    </message>
    <message>
        <source>&lt;p&gt;All the selected assets from the package were successfully imported.&lt;/p&gt;</source>
        <translation>&lt;p&gt;已成功导入包中所有选定的资产。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Assets from the package were imported. Some of the assets were skipped due to errors (see the Console for details).</source>
        <translation>已导入包中的资产。部分资产因错误被跳过（详情请查看控制台）。</translation>
    </message>
    <message>
        <source>&lt;p&gt;No assets were imported from the package due to errors (see the Console for details).&lt;/p&gt;</source>
        <translation>&lt;p&gt;由于错误，未从包中导入任何资产（详情请查看控制台）。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Your package seems to contain a plugin for KorvaneEditor, to ensure its proper operation the Editor should be restarted.&lt;/p&gt;</source>
        <translation>&lt;p&gt;您的包似乎包含 KorvaneEditor 插件，为确保其正常运行，应重新启动编辑器。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Plugins that the Editor loads at its next start:&lt;br&gt;%1&lt;/p&gt;</source>
        <translation>&lt;p&gt;编辑器下次启动时将加载的插件：&lt;br&gt;%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Importing Package</source>
        <translation>正在导入包</translation>
    </message>
    <message>
        <source>Copying assets to your project. Please wait.
This process may take some time depending on the package size.</source>
        <translation>正在将资产复制到您的项目，请稍候。
根据包的大小，此过程可能需要一些时间。</translation>
    </message>
    <message>
        <source>Package Import</source>
        <translation>包导入</translation>
    </message>
    <message>
        <source>The package could not be imported; the project was left as it was (see the Console for details).</source>
        <translation>无法导入该包；项目保持原样（详情请查看控制台）。</translation>
    </message>
    <message>
        <source>I Will Close Editor Later</source>
        <translation>稍后关闭编辑器</translation>
    </message>
    <message>
        <source>Close Editor Now</source>
        <translation>立即关闭编辑器</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled; the older file was kept.</source>
        <translation>包 &quot;%1&quot; 的导出已取消；旧文件已保留。</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled.</source>
        <translation>包 &quot;%1&quot; 的导出已取消。</translation>
    </message>
    <message>
        <source>see the Console for details</source>
        <translation>详情请见控制台</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2. The older file was kept.</source>
        <translation>无法写入包 &quot;%1&quot;：%2。旧文件已保留。</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2.</source>
        <translation>无法写入包 &quot;%1&quot;：%2。</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Presenter</name>
    <message>
        <source>Add-on deleted successfully</source>
        <translation>附加组件已成功删除</translation>
    </message>
    <message>
        <source>All add-on files were deleted successfully.</source>
        <translation>附加组件的所有文件均已成功删除。</translation>
    </message>
    <message>
        <source>Not all files have been deleted</source>
        <translation>并非所有文件都已删除</translation>
    </message>
    <message>
        <source>Click this message for details.</source>
        <translation>单击此消息查看详细信息。</translation>
    </message>
    <message>
        <source>Failed to delete add-on</source>
        <translation>无法删除附加组件</translation>
    </message>
    <message>
        <source>Add-on unlinked successfully</source>
        <translation>附加组件已成功取消关联</translation>
    </message>
    <message>
        <source>All add-on files were unlinked successfully.</source>
        <translation>附加组件的所有文件均已成功取消关联。</translation>
    </message>
    <message>
        <source>Failed to unlink add-on</source>
        <translation>无法取消关联附加组件</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Window</name>
    <message>
        <source>Cratehold Package History</source>
        <translation>Cratehold 包历史记录</translation>
    </message>
    <message>
        <source>Imported Packages</source>
        <translation>已导入的包</translation>
    </message>
    <message>
        <source>File Hierarchy</source>
        <translation>文件层级</translation>
    </message>
    <message>
        <source>Unlink Files From Package</source>
        <translation>取消文件与包的关联</translation>
    </message>
    <message>
        <source>Delete Package With Files</source>
        <translation>删除包及其文件</translation>
    </message>
    <message>
        <source>Assets and Files Size: %1</source>
        <translation>资源和文件大小：%1</translation>
    </message>
    <message>
        <source>Some assets from the selected package are inside the read-only mount.
Proceed anyway?
</source>
        <translation>所选包中的部分资源位于只读挂载中。
仍要继续吗？
</translation>
    </message>
    <message>
        <source>All files will be permanently unlinked from the selected package.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>所有文件将永久取消与所选包的关联。
确定要继续吗？
此操作无法撤销。</translation>
    </message>
    <message>
        <source>All files from the selected package will be permanently deleted.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>所选包中的所有文件将被永久删除。
确定要继续吗？
此操作无法撤销。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>plugins::PluginPresenter</name>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>编辑器插件管理器</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>插件</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>prof::Filter</name>
    <message>
        <source>Viewport</source>
        <translation>视口</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>相交</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>物理相交</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>碰撞</translation>
    </message>
    <message>
        <source>Sound Occlusion</source>
        <translation>声音遮挡</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Filter By Mask</source>
        <translation>按掩码过滤</translation>
    </message>
</context>
<context>
    <name>prof::SurfaceProfiler</name>
    <message>
        <source>Location</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>来自视口</translation>
    </message>
    <message>
        <source>From World</source>
        <translation>来自世界</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>prof::Treemap</name>
    <message>
        <source>Group By</source>
        <translation>分组依据</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>排序依据</translation>
    </message>
    <message>
        <source>Collapse the same</source>
        <translation>合并相同项</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>表面</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>前缀</translation>
    </message>
</context>
<context>
    <name>prof::Window</name>
    <message>
        <source>Content Profiler</source>
        <translation>内容分析器</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>表面</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>纹理</translation>
    </message>
</context>
<context>
    <name>prop::AssetRequests</name>
    <message>
        <source>Show Assets Using This One</source>
        <translation>显示使用此资源的资源</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>显示使用此资源的节点</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>显示所用资源</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>替换资源链接</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>导出为包</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
</context>
<context>
    <name>prop::Fields</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>父级</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>表面</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材质</translation>
    </message>
    <message>
        <source>Runtimes</source>
        <translation>运行时</translation>
    </message>
    <message>
        <source>source</source>
        <translation>源</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>主</translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation>导入参数</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
</context>
<context>
    <name>prop::FieldsView</name>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
</context>
<context>
    <name>prop::Presenter</name>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
</context>
<context>
    <name>renamer::Presenter</name>
    <message>
        <source>World Nodes</source>
        <translation>世界节点</translation>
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
        <source>Assets</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>Add a number</source>
        <translation>添加编号</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>Rename:</source>
        <translation>重命名：</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>前缀：</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>后缀：</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
</context>
<context>
    <name>sh::ShortcutManager</name>
    <message>
        <source>LMB</source>
        <translation>鼠标左键</translation>
    </message>
    <message>
        <source>RMB</source>
        <translation>鼠标右键</translation>
    </message>
    <message>
        <source>MMB</source>
        <translation>鼠标中键</translation>
    </message>
    <message>
        <source>Mouse 4</source>
        <translation>鼠标按键 4</translation>
    </message>
    <message>
        <source>Wheel Up</source>
        <translation>滚轮向上</translation>
    </message>
    <message>
        <source>Wheel Down</source>
        <translation>滚轮向下</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>滚轮向左</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>滚轮向右</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>飞行</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>unassigned</source>
        <translation>未分配</translation>
    </message>
</context>
<context>
    <name>tools::LightBakingToolWidget</name>
    <message>
        <source>Light Baking Options</source>
        <translation>光照烘焙选项</translation>
    </message>
    <message>
        <source>Stop Baking</source>
        <translation>停止烘焙</translation>
    </message>
    <message>
        <source>Bake Lighting</source>
        <translation>烘焙光照</translation>
    </message>
</context>
<context>
    <name>tools::ToolBarManager</name>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
</context>
<context>
    <name>tprof::TexturesModel</name>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>Video Memory</source>
        <translation>显存</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
</context>
<context>
    <name>tprof::Window</name>
    <message>
        <source>Texture Profiler</source>
        <translation>纹理分析器</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>From Video Memory</source>
        <translation>来自显存</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>来自视口</translation>
    </message>
    <message>
        <source>&lt;p&gt;Defines which textures are to be listed:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;From Video Memory&lt;/b&gt; — lists only the textures that are currently loaded to the video memory&lt;/li&gt;&lt;li&gt;&lt;b&gt;From Viewport&lt;/b&gt; — lists only the textures displayed in the Editor viewport at the moment&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;决定列出哪些纹理：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;来自显存&lt;/b&gt; — 仅列出当前已加载到显存的纹理&lt;/li&gt;&lt;li&gt;&lt;b&gt;来自视口&lt;/b&gt; — 仅列出编辑器视口中当前显示的纹理&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Display Core Assets</source>
        <translation>显示核心资源</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables or disables displaying of assets from the &lt;b&gt;core&lt;/b&gt; folder.&lt;/p&gt;</source>
        <translation>&lt;p&gt;启用或禁用显示 &lt;b&gt;core&lt;/b&gt; 文件夹中的资源。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Refresh the list of textures</source>
        <translation>刷新纹理列表</translation>
    </message>
    <message>
        <source>Group By</source>
        <translation>分组依据</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Postfix</source>
        <translation>后缀</translation>
    </message>
    <message>
        <source>Texture Preset</source>
        <translation>纹理预设</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>显示使用此资源的资源</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>显示使用此资源的世界节点</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>显示所用资源</translation>
    </message>
</context>
<context>
    <name>widgets::PlaceholderText</name>
    <message>
        <source>This tool is not available in this version of the editor.</source>
        <translation>此版本的编辑器不提供该工具。</translation>
    </message>
</context>
<context>
    <name>world::Presenter</name>
    <message>
        <source>Nodes</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
</context>
</TS>
