<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About KORVANE 2</source>
        <translation>Über KORVANE 2</translation>
    </message>
    <message>
        <source>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;Version&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;Version&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Engine team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Editor team&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Tools contributors&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Platform contributors&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Production team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Release coordination&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Quality Assurance&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Test team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Automated test farm&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Builds&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Build and release engineering&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D Assets&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Art team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Sample project artists&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;GUI Design&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;User interface team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Documentation&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Documentation team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Translators&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Special Thanks To:&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Everyone who reported a problem&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Our early adopters&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;3rd-Party Libraries&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;Programmierung&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Engine-Team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Editor-Team&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Weitere Programmierung&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Mitwirkende an den Werkzeugen&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Mitwirkende an den Plattformen&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Projektleitung&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Produktionsteam&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Weitere Projektleitung&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Release-Koordination&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Qualitätssicherung&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Testteam&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Automatisierte Testfarm&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Builds&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Build- und Release-Technik&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D-Assets&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Grafikteam&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Künstler des Beispielprojekts&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;GUI-Design&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Team Benutzeroberfläche&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Dokumentation&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Dokumentationsteam&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Übersetzer&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Besonderer Dank an:&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Alle, die ein Problem gemeldet haben&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Unsere ersten Anwender&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;Bibliotheken von Drittanbietern&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>© 2025 The Korvane authors. Korvane and the Korvane logo are trademarks of their owners. All rights reserved.</source>
        <translation>© 2025 Die Korvane-Autoren. Korvane und das Korvane-Logo sind Marken ihrer Inhaber. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;Visit korvane.com&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;korvane.com besuchen&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;Notices, terms, and conditions pertaining to third-party software&lt;/p&gt;&lt;p&gt;are located at &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;and incorporated by reference herein.&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;Hinweise, Bedingungen und Konditionen zu Software von Drittanbietern&lt;/p&gt;&lt;p&gt;finden Sie unter &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;und sind durch Verweis hierin einbezogen.&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>Verweise werden ersetzt</translation>
    </message>
</context>
<context>
    <name>AssetWidget</name>
    <message>
        <source>Choose an asset</source>
        <translation>Asset auswählen</translation>
    </message>
</context>
<context>
    <name>BinaryLauncherFilesSource</name>
    <message>
        <source>Preparing Launcher files (GUI).</source>
        <translation>Launcher-Dateien werden vorbereitet (GUI).</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Erforderliche Datei existiert nicht (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] cannot copy this file (%1).</source>
        <translation>[Build Tool] [Interner Fehler] Diese Datei kann nicht kopiert werden (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (gui config).</source>
        <translation>[Build Tool] Temporäre Datei kann nicht erstellt werden (GUI-Konfiguration).</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Datei existiert nicht (%1).</translation>
    </message>
</context>
<context>
    <name>BuildTool</name>
    <message>
        <source>Build Folder cannot be set to the current data directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das aktuelle Datenverzeichnis (%1), eines seiner Unterverzeichnisse oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the project directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das Projektverzeichnis (%1), eines seiner Unterverzeichnisse oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s application directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das Programmverzeichnis des Editors (%1), eines seiner Unterverzeichnisse oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s cache directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das Cache-Verzeichnis des Editors (%1), eines seiner Unterverzeichnisse oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the SDK directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das SDK-Verzeichnis (%1), eines seiner Unterverzeichnisse oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the home directory (%1) or a directory that contains it.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das Benutzerverzeichnis (%1) oder ein Verzeichnis, das es enthält, gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to a file system root (%1).
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das Stammverzeichnis eines Dateisystems (%1) gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to a folder of the operating system (%1).
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf einen Ordner des Betriebssystems (%1) gesetzt werden.
Bitte wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <source>[Build Tool] Data path is empty!</source>
        <translation>[Build Tool] Der Datenpfad ist leer!</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>VR Mode</source>
        <translation>VR-Modus</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>Video-Debugging</translation>
    </message>
    <message>
        <source>[Internal error] There is no any application file.</source>
        <translation>[Interner Fehler] Es gibt keine Anwendungsdatei.</translation>
    </message>
    <message>
        <source>The application file is empty.</source>
        <translation>Die Anwendungsdatei ist leer.</translation>
    </message>
    <message>
        <source>The application file doesn&apos;t exist (%1).</source>
        <translation>Die Anwendungsdatei existiert nicht (%1).</translation>
    </message>
    <message>
        <source>%1
Please set a valid executable file (%2).</source>
        <translation>%1
Bitte legen Sie eine gültige ausführbare Datei fest (%2).</translation>
    </message>
    <message>
        <source>Please set the Project Name.</source>
        <translation>Bitte legen Sie den Projektnamen fest.</translation>
    </message>
    <message>
        <source>The Project Name cannot be used as a folder name.
Please set another Project Name.</source>
        <translation>Der Projektname kann nicht als Ordnername verwendet werden.
Bitte legen Sie einen anderen Projektnamen fest.</translation>
    </message>
    <message>
        <source>Please set the Build Folder.</source>
        <translation>Bitte legen Sie den Build-Ordner fest.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das aktuelle Datenverzeichnis oder eines seiner Unterverzeichnisse gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>[Build Tool] The Release configuration can use only Release binaries.</source>
        <translation>[Build Tool] Die Release-Konfiguration kann nur Release-Binärdateien verwenden.</translation>
    </message>
    <message>
        <source>[Build Tool] The Development configuration can use Debug or Development binaries.</source>
        <translation>[Build Tool] Die Development-Konfiguration kann Debug- oder Development-Binärdateien verwenden.</translation>
    </message>
    <message>
        <source>SDK is not available and the requested binary (%1) is not equal to current (%2).</source>
        <translation>Das SDK ist nicht verfügbar und die angeforderte Binärdatei (%1) entspricht nicht der aktuellen (%2).</translation>
    </message>
    <message>
        <source>SDK is not available and the requested configuration (%1) is not equal to current (%2).</source>
        <translation>Das SDK ist nicht verfügbar und die angeforderte Konfiguration (%1) entspricht nicht der aktuellen (%2).</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>CSBuilder</name>
    <message>
        <source>C# project compilation.</source>
        <translation>C#-Projekt wird kompiliert.</translation>
    </message>
    <message>
        <source>[Build Tool] C# manager has some unexpected errors.</source>
        <translation>[Build Tool] Der C#-Manager meldet unerwartete Fehler.</translation>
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
        <translation>[Build Tool] Ordner kann nicht entfernt werden (%1).</translation>
    </message>
    <message>
        <source>Preparing C# binaries.</source>
        <translation>C#-Binärdateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Main CS executable file not found.</source>
        <translation>[Build Tool] Ausführbare C#-Hauptdatei nicht gefunden.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] Erforderliche Datei nicht gefunden (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read .csproj file (%1).</source>
        <translation>[Build Tool] .csproj-Datei kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file doesn&apos;t contain the key Project-&gt;PropertyGroup-&gt;AssemblyName for the requested configuration - (%1).</source>
        <translation>[Build Tool] Die .csproj-Datei enthält den Schlüssel Project-&gt;PropertyGroup-&gt;AssemblyName für die gewünschte Konfiguration nicht - (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file gives an assembly name that is not a plain file name (%1).</source>
        <translation>[Build Tool] Die .csproj-Datei gibt einen Assembly-Namen an, der kein einfacher Dateiname ist (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy .csproj file.</source>
        <translation>[Build Tool] .csproj-Datei kann nicht kopiert werden.</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains unknown configuration parameters - (%1).</source>
        <translation>[Build Tool] Die .csproj-Datei enthält unbekannte Konfigurationsparameter - (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains wrong configuration parameters - %1.</source>
        <translation>[Build Tool] Die .csproj-Datei enthält falsche Konfigurationsparameter - %1.</translation>
    </message>
    <message>
        <source>Building C# binaries.</source>
        <translation>C#-Binärdateien werden erstellt.</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed.</source>
        <translation>[Build Tool] C#-Veröffentlichung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed. Internal error: folder cannot be renamed.</source>
        <translation>[Build Tool] C#-Veröffentlichung fehlgeschlagen. Interner Fehler: Ordner kann nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>ConsoleWidget</name>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Console command</source>
        <translation>Konsolenbefehl</translation>
    </message>
</context>
<context>
    <name>ContentFileGuids</name>
    <message>
        <source>Looking for asset dependencies.</source>
        <translation>Abhängigkeiten der Assets werden gesucht.</translation>
    </message>
    <message>
        <source>Analyzing asset dependencies.</source>
        <translation>Abhängigkeiten der Assets werden analysiert.</translation>
    </message>
</context>
<context>
    <name>ContentFiles</name>
    <message>
        <source>[Build Tool] The file is gone from the disk and stays out of the build:</source>
        <translation>[Build Tool] Die Datei ist nicht mehr auf dem Datenträger und bleibt außerhalb des Builds:</translation>
    </message>
    <message>
        <source>[Build Tool] A GUID has two paths; the first is kept:</source>
        <translation>[Build Tool] Eine GUID hat zwei Pfade; der erste wird behalten:</translation>
    </message>
</context>
<context>
    <name>ContentFilesSource</name>
    <message>
        <source>Preparing content files.</source>
        <translation>Inhaltsdateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot open %1.</source>
        <translation>[Build Tool] %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (boot config).</source>
        <translation>[Build Tool] Temporäre Datei kann nicht erstellt werden (Boot-Konfiguration).</translation>
    </message>
    <message>
        <source>[Build Tool] The editor&apos;s boot configuration has no file to return to.</source>
        <translation>[Build Tool] Die Boot-Konfiguration des Editors hat keine Datei, zu der zurückgekehrt werden kann.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot save the editor&apos;s boot configuration %1.</source>
        <translation>[Build Tool] Die Boot-Konfiguration %1 des Editors kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot read the project&apos;s boot configuration %1.</source>
        <translation>[Build Tool] Die Boot-Konfiguration %1 des Projekts kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] BootConfig::save.</source>
        <translation>[Build Tool] [Interner Fehler] BootConfig::save.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (guids db).</source>
        <translation>[Build Tool] Temporäre Datei kann nicht erstellt werden (GUID-Datenbank).</translation>
    </message>
</context>
<context>
    <name>CopyingHandler</name>
    <message>
        <source>[Build Tool] Can&apos;t open %1 file.</source>
        <translation>[Build Tool] Datei %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read %1 file.</source>
        <translation>[Build Tool] Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2): the destination lies outside the build folder.</source>
        <translation>[Build Tool] Datei kann nicht von (%1) nach (%2) kopiert werden: Das Ziel liegt außerhalb des Build-Ordners.</translation>
    </message>
    <message>
        <source>[Build Tool] %1 file(s) could not be copied or packed.</source>
        <translation>[Build Tool] %1 Datei(en) konnten nicht kopiert oder gepackt werden.</translation>
    </message>
    <message>
        <source>Copying - (%1)</source>
        <translation>Kopieren - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2).</source>
        <translation>[Build Tool] Datei kann nicht von (%1) nach (%2) kopiert werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create directory (%1).</source>
        <translation>[Build Tool] Ordner (%1) kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Packing - (%1)</source>
        <translation>Packen - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t pack file (%1) to package (%2).</source>
        <translation>[Build Tool] Datei (%1) kann nicht in das Paket (%2) gepackt werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t finish package (%1).</source>
        <translation>[Build Tool] Paket (%1) kann nicht fertiggestellt werden.</translation>
    </message>
</context>
<context>
    <name>Creators</name>
    <message>
        <source>Node Dummy</source>
        <translation>Dummy-Knoten</translation>
    </message>
    <message>
        <source>World Light</source>
        <translation>Weltlicht</translation>
    </message>
    <message>
        <source>Omni Light</source>
        <translation>Omni-Licht</translation>
    </message>
    <message>
        <source>Player Dummy</source>
        <translation>Spieler-Dummy</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Operation Not Possible</source>
        <translation>Vorgang nicht möglich</translation>
    </message>
    <message>
        <source>Confirm Operation</source>
        <translation>Vorgang bestätigen</translation>
    </message>
    <message>
        <source>Select Track</source>
        <translation>Spur auswählen</translation>
    </message>
    <message>
        <source>Tracks (*.track)</source>
        <translation>Spuren (*.track)</translation>
    </message>
    <message>
        <source>Save Track</source>
        <translation>Spur speichern</translation>
    </message>
    <message>
        <source>Select Material</source>
        <translation>Material auswählen</translation>
    </message>
    <message>
        <source>Materials (*.mat)</source>
        <translation>Materialien (*.mat)</translation>
    </message>
</context>
<context>
    <name>EditorShortcuts</name>
    <message>
        <source>Open World</source>
        <translation>Welt öffnen</translation>
    </message>
</context>
<context>
    <name>EditorStopper</name>
    <message>
        <source>Pausing Editor modules.</source>
        <translation>Editor-Module werden angehalten.</translation>
    </message>
</context>
<context>
    <name>EngineFilesSource</name>
    <message>
        <source>Preparing Engine files.</source>
        <translation>Engine-Dateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] Erforderliche Datei nicht gefunden (%1).</translation>
    </message>
</context>
<context>
    <name>EngineInfo</name>
    <message>
        <source>[Build Tool] EngineInfo. Cannot detect a build configuration</source>
        <translation>[Build Tool] EngineInfo. Die Build-Konfiguration kann nicht ermittelt werden</translation>
    </message>
</context>
<context>
    <name>EngineViewportWindow</name>
    <message>
        <source>Engine Viewport</source>
        <translation>Engine-Viewport</translation>
    </message>
    <message>
        <source>Waiting for the engine&apos;s picture</source>
        <translation>Warten auf das Bild der Engine</translation>
    </message>
</context>
<context>
    <name>ExeSourceFactory</name>
    <message>
        <source>[Build Tool] The application icon is gone; the build has none.</source>
        <translation>[Build Tool] Das Anwendungssymbol ist nicht mehr vorhanden; der Build hat keines.</translation>
    </message>
</context>
<context>
    <name>Executor</name>
    <message>
        <source>Post-processing...</source>
        <translation>Nachbearbeitung...</translation>
    </message>
</context>
<context>
    <name>ExtraEngineFilesSource</name>
    <message>
        <source>Preparing additional Engine files.</source>
        <translation>Zusätzliche Engine-Dateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Datei existiert nicht (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Video API (Direct X) is not available for Linux.</source>
        <translation>[Build Tool] Die Video-API (Direct X) ist unter Linux nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <source>Open the documentation page</source>
        <translation>Dokumentationsseite öffnen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show this at startup</source>
        <translation>Beim Start anzeigen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>You&apos;ve changed language settings, please restart KorvaneEditor to apply your changes!</source>
        <translation>Sie haben die Spracheinstellungen geändert. Bitte starten Sie KorvaneEditor neu, um die Änderungen zu übernehmen!</translation>
    </message>
    <message>
        <source>DISCORD</source>
        <translation>DISCORD</translation>
    </message>
    <message>
        <source>The fastest way to get in touch with KORVANE enthusiasts and the development team. Discuss in real-time what’s important for you.</source>
        <translation>Der schnellste Weg, mit KORVANE-Fans und dem Entwicklerteam in Kontakt zu kommen. Besprechen Sie in Echtzeit, was Ihnen wichtig ist.</translation>
    </message>
    <message>
        <source>Open KORVANE&apos;s official Discord channel</source>
        <translation>Den offiziellen Discord-Kanal von KORVANE öffnen</translation>
    </message>
    <message>
        <source>GETTING STARTED</source>
        <translation>ERSTE SCHRITTE</translation>
    </message>
    <message>
        <source>First time with KORVANE? Start learning about its capabilities, terminology, and project workflow here.</source>
        <translation>Zum ersten Mal mit KORVANE? Lernen Sie hier seine Möglichkeiten, Begriffe und den Ablauf eines Projekts kennen.</translation>
    </message>
    <message>
        <source>Read our &lt;b&gt;Getting Started&lt;/b&gt; section in our online documentation</source>
        <translation>Lesen Sie den Abschnitt &lt;b&gt;Erste Schritte&lt;/b&gt; in unserer Online-Dokumentation</translation>
    </message>
    <message>
        <source>VIDEO TUTORIALS</source>
        <translation>VIDEO-TUTORIALS</translation>
    </message>
    <message>
        <source>Learn KORVANE from UI to content optimization by watching our video tutorials.</source>
        <translation>Lernen Sie KORVANE mit unseren Video-Tutorials kennen, von der Oberfläche bis zur Optimierung von Inhalten.</translation>
    </message>
    <message>
        <source>Watch our video tutorials on Youtube</source>
        <translation>Unsere Video-Tutorials auf YouTube ansehen</translation>
    </message>
    <message>
        <source>ONLINE DOCS</source>
        <translation>ONLINE-DOKU</translation>
    </message>
    <message>
        <source>Our thorough and well-organized documentation covers all aspects of development within KORVANE.</source>
        <translation>Unsere gründliche und gut gegliederte Dokumentation behandelt alle Aspekte der Entwicklung mit KORVANE.</translation>
    </message>
    <message>
        <source>Open the latest version of our online documentation at </source>
        <translation>Die neueste Version unserer Online-Dokumentation öffnen unter </translation>
    </message>
    <message>
        <source>FORUM</source>
        <translation>FORUM</translation>
    </message>
    <message>
        <source>Have a question? Experienced KORVANE developers answer it on our forum.</source>
        <translation>Haben Sie eine Frage? Erfahrene KORVANE-Entwickler beantworten sie in unserem Forum.</translation>
    </message>
    <message>
        <source>Ask the community on our forum at </source>
        <translation>Fragen Sie die Community in unserem Forum unter </translation>
    </message>
</context>
<context>
    <name>ImpostorGrabberWindow</name>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Impostor-Erstellung</translation>
    </message>
    <message>
        <source>Final Image</source>
        <translation>Endbild</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the final image (model as is) for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt das Endbild (das Modell, wie es ist) für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the final image name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz des Endbilds.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Albedo</source>
        <translation>Albedo</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the albedo texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die Albedo-Textur für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the albedo texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Albedo-Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the normal texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die Normalen-Textur für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the normals texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Normalen-Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>Schattierung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the shading texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die Schattierungs-Textur für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the shading texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Schattierungs-Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Baked AO</source>
        <translation>Gebackene AO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the baked AO texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die Textur der gebackenen Umgebungsverdeckung für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the baked ambient occlusion texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Textur der gebackenen Umgebungsverdeckung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSAO</source>
        <translation>SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the SSAO texture (not ray-traced SSAO)  for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die SSAO-Textur (nicht das strahlverfolgte SSAO) für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the SSAO (not ray-traced SSAO) texture name.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;SSAO texture is automatically applied in the material if there is no baked AO texture.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der SSAO-Textur (nicht des strahlverfolgten SSAO).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis:&lt;/b&gt; &lt;em&gt;Die SSAO-Textur wird im Material verwendet, wenn es keine gebackene AO-Textur gibt.&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Translucence</source>
        <translation>Transluzenz</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the translucence texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt die Transluzenz-Textur für den Impostor.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the translucence texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Transluzenz-Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if the depth texture should be generated for the impostor.&lt;/p&gt;&lt;p&gt;This texture significantly improves the look of grabbed impostors so you can keep &quot;fake&quot; trees at a closer range at a little cost (useful for vegetation).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Legt fest, ob die Tiefen-Textur für den Impostor erzeugt wird.&lt;/p&gt;&lt;p&gt;Diese Textur verbessert das Aussehen der Impostoren deutlich, sodass „unechte“ Bäume mit wenig Aufwand näher stehen können (nützlich für Vegetation).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the depth texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Tiefen-Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Opacity Lerp Map</source>
        <translation>Deckkraft-Übergangskarte</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if an additional texture should be generated for the impostor. This texture is used for smooth linear interpolation when the camera rotates around the object avoiding abrupt switching between the sprites.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Legt fest, ob eine zusätzliche Textur für den Impostor erzeugt wird. Sie dient dem weichen linearen Übergang, wenn die Kamera um das Objekt kreist, statt abrupt zwischen den Sprites zu wechseln.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the opacity lerp map name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Namenszusatz der Deckkraft-Übergangskarte.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>With SSAO</source>
        <translation>Mit SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture stores color values multiplied by the SSAO coefficient.&lt;/p&gt;&lt;p&gt;Makes it possible to improve the relief effect of the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Albedo-Textur speichert die Farbwerte mit dem SSAO-Faktor multipliziert.&lt;/p&gt;&lt;p&gt;So wirkt das Relief des Impostors stärker.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Without SSAO</source>
        <translation>Ohne SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture simply stores color values from the albedo buffer.&lt;/p&gt;&lt;p&gt;When selected, generated impostors look brighter.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Albedo-Textur speichert die Farbwerte des Albedo-Puffers unverändert.&lt;/p&gt;&lt;p&gt;Die Impostoren wirken damit heller.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Vegetation</source>
        <translation>Für Vegetation</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture will look rounded (i.e. it differs from the normal data stored in the normal buffer).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Normalen-Textur wirkt gerundet (sie weicht von den Normalen des Normalen-Puffers ab).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Other Objects</source>
        <translation>Für andere Objekte</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture simply stores values from the normal buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Normalen-Textur speichert die Werte des Normalen-Puffers unverändert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture stores information on vegetation translucence. It imitates translucency of a tree crown at the edges.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Transluzenz-Textur speichert die Lichtdurchlässigkeit der Vegetation. Sie ahmt das Durchscheinen einer Baumkrone an den Rändern nach.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture simply stores data from the translucence buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Transluzenz-Textur speichert die Daten des Transluzenz-Puffers unverändert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Resolution of the grabbed texture.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Auflösung der erzeugten Textur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates horizontally around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Anzahl der Bilder in der Impostor-Textur, während die Kamera waagerecht um das Objekt kreist.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of samples per pixel used for supersampling.&lt;/p&gt;&lt;p&gt;Grabbed image is rendered in higher resolution (&lt;em&gt;N&lt;/em&gt; times bigger) and than downsampled to the specified size. &lt;em&gt;Higher&lt;/em&gt; values provide better aliasing reduction.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Anzahl der Abtastwerte je Pixel beim Supersampling.&lt;/p&gt;&lt;p&gt;Das Bild wird in höherer Auflösung (&lt;em&gt;N&lt;/em&gt;-mal größer) gerendert und dann auf die angegebene Größe verkleinert. &lt;em&gt;Höhere&lt;/em&gt; Werte glätten Kanten besser.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates vertically around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Anzahl der Bilder in der Impostor-Textur, während die Kamera senkrecht um das Objekt kreist.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Aspect ratio (width/height) of the grabbed textures.&lt;/p&gt;&lt;p&gt;This parameter affects the size of the impostor texture cell that stores each grabbed frame.&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;If you grab impostors for an object having its height significantly greater than width (e.g. pine tree, lamp post, etc.), use &lt;b&gt;4/1&lt;/b&gt; aspect.&lt;/li&gt;&lt;li&gt;Vice versa, for horizontal objects (e.g. fallen pine tree) the value of &lt;b&gt;1/4&lt;/b&gt;  should be used.&lt;/li&gt;&lt;li&gt;If the original object&apos;s width and height are almost the same (e.g. spherical or cuboid-shaped objects), use the aspect of &lt;b&gt;1/1&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Seitenverhältnis (Breite/Höhe) der erzeugten Texturen.&lt;/p&gt;&lt;p&gt;Es bestimmt die Größe der Zelle der Impostor-Textur, die ein Bild aufnimmt.&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;Für Objekte, die deutlich höher als breit sind (z. B. Kiefer, Laternenmast), &lt;b&gt;4/1&lt;/b&gt; wählen.&lt;/li&gt;&lt;li&gt;Für waagerechte Objekte (z. B. umgestürzte Kiefer) dagegen &lt;b&gt;1/4&lt;/b&gt;.&lt;/li&gt;&lt;li&gt;Sind Breite und Höhe fast gleich (z. B. kugel- oder quaderförmige Objekte), &lt;b&gt;1/1&lt;/b&gt; wählen.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Texture padding.&lt;/p&gt;&lt;p&gt;The recommended value is &lt;b&gt;256&lt;/b&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Randauffüllung der Textur.&lt;/p&gt;&lt;p&gt;Empfohlen ist &lt;b&gt;256&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Impostors Creator</source>
        <translation>Impostor-Erstellung</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <source>Texture file format</source>
        <translation>Dateiformat der Textur</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Phi</source>
        <translation>Phi</translation>
    </message>
    <message>
        <source>Supersampling</source>
        <translation>Supersampling</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Randauffüllung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create impostor for the selected object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erstellt einen Impostor für das ausgewählte Objekt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Grabbing Impostor Textures...</source>
        <translation>Impostor-Texturen werden erstellt …</translation>
    </message>
    <message>
        <source>These textures could not be written, so they were not imported:
%1</source>
        <translation>Diese Texturen konnten nicht geschrieben und daher nicht importiert werden:
%1</translation>
    </message>
    <message>
        <source>The impostor material could not be made, so no impostor node was added. Check that the engine&apos;s impostor base materials are in the project and that the folder can be written.</source>
        <translation>Das Impostor-Material konnte nicht erstellt werden, daher wurde kein Impostor-Knoten hinzugefügt. Prüfen Sie, ob die Impostor-Basismaterialien der Engine im Projekt liegen und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>Memory ran out, so the impostor bake stopped. No impostor material or node was made and the world is as it was. A lower resolution or supersampling needs less memory.</source>
        <translation>Der Speicher ist ausgegangen, daher wurde das Impostor-Backen abgebrochen. Es wurden weder Impostor-Material noch -Knoten erstellt, und die Welt ist unverändert. Eine geringere Auflösung oder weniger Supersampling braucht weniger Speicher.</translation>
    </message>
    <message>
        <source>These textures had been written when it stopped:
%1</source>
        <translation>Diese Texturen waren beim Abbruch bereits geschrieben:
%1</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Surface Name</source>
        <translation>Oberflächenname</translation>
    </message>
    <message>
        <source>Mesh Name</source>
        <translation>Mesh-Name</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>Weltknoten</translation>
    </message>
    <message>
        <source>Mesh Instances</source>
        <translation>Mesh-Instanzen</translation>
    </message>
    <message>
        <source>Polygons Per Surface</source>
        <translation>Polygone pro Oberfläche</translation>
    </message>
    <message>
        <source>Viewport Polygons</source>
        <translation>Viewport-Polygone</translation>
    </message>
    <message>
        <source>Shadow Polygons</source>
        <translation>Schattenpolygone</translation>
    </message>
    <message>
        <source>Reflection Polygons</source>
        <translation>Reflexionspolygone</translation>
    </message>
    <message>
        <source>Sum Polygons</source>
        <translation>Polygone gesamt</translation>
    </message>
    <message>
        <source>Min Visibility</source>
        <translation>Min. Sichtbarkeit</translation>
    </message>
    <message>
        <source>Max Visibility</source>
        <translation>Max. Sichtbarkeit</translation>
    </message>
    <message>
        <source>Min Fade</source>
        <translation>Min. Ausblenden</translation>
    </message>
    <message>
        <source>Max Fade</source>
        <translation>Max. Ausblenden</translation>
    </message>
    <message>
        <source>Min Parent</source>
        <translation>Min. Eltern</translation>
    </message>
    <message>
        <source>Max Parent</source>
        <translation>Max. Eltern</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>Kollision</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>Physik-Schnitt</translation>
    </message>
    <message>
        <source>Lightmap</source>
        <translation>Lightmap</translation>
    </message>
    <message>
        <source>Custom Surface Texture</source>
        <translation>Eigene Oberflächentextur</translation>
    </message>
    <message>
        <source>Lighting Mode</source>
        <translation>Beleuchtungsmodus</translation>
    </message>
    <message>
        <source>Cast Omni And Proj Shadows</source>
        <translation>Wirft Omni- und Projektorschatten</translation>
    </message>
    <message>
        <source>Cast World Shadows</source>
        <translation>Wirft Weltschatten</translation>
    </message>
    <message>
        <source>Cast Environment Probe Shadows</source>
        <translation>Wirft Umgebungssondenschatten</translation>
    </message>
    <message>
        <source>VRAM Size</source>
        <translation>VRAM-Größe</translation>
    </message>
    <message>
        <source>RAM Size</source>
        <translation>RAM-Größe</translation>
    </message>
    <message>
        <source>Disk Size</source>
        <translation>Größe auf der Festplatte</translation>
    </message>
    <message>
        <source>Dips</source>
        <translation>Draw Calls</translation>
    </message>
    <message>
        <source>Sum Dips</source>
        <translation>Draw Calls gesamt</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
</context>
<context>
    <name>Korvane::detail::TrackEditorPanel</name>
    <message>
        <source>Track time: %1</source>
        <translation>Spurzeit: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Time: %1 / %2</source>
        <translation>Zeit: %1 / %2</translation>
    </message>
    <message>
        <source>Set Key</source>
        <translation>Key setzen</translation>
    </message>
    <message>
        <source>Keys the node of the current key where it stands now, at the time shown</source>
        <translation>Setzt für den Knoten des aktuellen Keys einen Key an seiner jetzigen Stelle, zur angezeigten Zeit</translation>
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
        <translation>Ein Thread konnte nicht starten, daher muss der Editor schließen: Das System erlaubt derzeit keinen weiteren Thread. Schließen Sie Programme, die Sie nicht brauchen, oder erhöhen Sie die Grenze für Prozesse, und starten Sie den Editor dann erneut.</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor::Presenter</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>%1 Korvane Technologies. All rights reserved.</source>
        <translation>%1 Korvane Technologies. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opak</translation>
    </message>
    <message>
        <source>Opaque Tessellated</source>
        <translation>Opak, tesselliert</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Transparent Tessellated</source>
        <translation>Transparent, tesselliert</translation>
    </message>
    <message>
        <source>Unlit</source>
        <translation>Unbeleuchtet</translation>
    </message>
    <message>
        <source>Unlit Tessellated</source>
        <translation>Unbeleuchtet, tesselliert</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>Vertex</translation>
    </message>
    <message>
        <source>YPK</source>
        <translation>YPK</translation>
    </message>
    <message>
        <source>Create World</source>
        <translation>Welt erstellen</translation>
    </message>
    <message>
        <source>Create Landscape Layer Map</source>
        <translation>Landschafts-Ebenenkarte erstellen</translation>
    </message>
    <message>
        <source>Material Graph</source>
        <translation>Material-Graph</translation>
    </message>
    <message>
        <source>Material Subgraph</source>
        <translation>Material-Subgraph</translation>
    </message>
    <message>
        <source>Create Material</source>
        <translation>Material erstellen</translation>
    </message>
    <message>
        <source>Inherit From Base Material</source>
        <translation>Von Basismaterial ableiten</translation>
    </message>
    <message>
        <source>Create Code</source>
        <translation>Code erstellen</translation>
    </message>
    <message>
        <source>C# Component</source>
        <translation>C#-Komponente</translation>
    </message>
    <message>
        <source>Base Material</source>
        <translation>Basismaterial</translation>
    </message>
    <message>
        <source>Decal</source>
        <translation>Decal</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Mesh</translation>
    </message>
    <message>
        <source>Custom Post</source>
        <translation>Eigener Post-Effekt</translation>
    </message>
    <message>
        <source>Shader</source>
        <translation>Shader</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Initializing material graphs...</source>
        <translation>Materialgraphen werden initialisiert...</translation>
    </message>
    <message>
        <source>Initializing assets...</source>
        <translation>Assets werden initialisiert...</translation>
    </message>
    <message>
        <source>Initializing auxiliary systems...</source>
        <translation>Hilfssysteme werden initialisiert...</translation>
    </message>
    <message>
        <source>Initializing engine...</source>
        <translation>Engine wird initialisiert...</translation>
    </message>
    <message>
        <source>KorvaneEditor</source>
        <translation>KorvaneEditor</translation>
    </message>
    <message>
        <source>The engine could not start, so the editor has to close. Check that the project&apos;s data folder exists and can be read; the engine log tells more.</source>
        <translation>Die Engine konnte nicht gestartet werden, daher muss der Editor geschlossen werden. Prüfen Sie, ob der Datenordner des Projekts existiert und lesbar ist; Näheres steht im Engine-Protokoll.</translation>
    </message>
    <message>
        <source>If it&apos;s too slow, open data/configs/default.boot and change materials_loading_mode to 1.</source>
        <translation>Falls es zu langsam ist, öffnen Sie data/configs/default.boot und setzen Sie materials_loading_mode auf 1.</translation>
    </message>
    <message>
        <source>Shaders Compilation... %1%</source>
        <translation>Shader-Kompilierung... %1%</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>Paket importieren</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>Paket exportieren</translation>
    </message>
    <message>
        <source>Cratehold Package History</source>
        <translation>Cratehold-Paketverlauf</translation>
    </message>
    <message>
        <source>Precompile All Shaders</source>
        <translation>Alle Shader vorkompilieren</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet die erzwungene Kompilierung aller Shader Ihres Projekts ein und aus.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNUNG!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Der Shader-Cache ist für eine optimale und stabile Leistung erforderlich. Ohne Cache-Erzeugung kommt es zur Laufzeit zu zahlreichen Rucklern!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Leistungsmessungen ohne vollständig erzeugten Shader-Cache sind sinnlos!&lt;/p&gt;&lt;p&gt;Sie können diese Option vorübergehend deaktivieren, müssen sie aber unbedingt wieder aktivieren, bevor Sie den endgültigen Build an Ihre Kunden übergeben. Denken Sie daran: Der Shader-Cache wird nur einmal erzeugt, ein bereits zwischengespeicherter Shader wird nicht erneut kompiliert.&lt;/p&gt;&lt;p&gt;Die zusätzliche Erzeugung des Shader-Caches können Sie auch beim Erstellen des endgültigen Builds mit dem Werkzeug &lt;b&gt;Build erstellen&lt;/b&gt; aktivieren.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Please, don&apos;t modify &quot;auto_quit&quot; variable. Editor is responsible for shutting down the Engine.</source>
        <translation>Bitte ändern Sie die Variable &quot;auto_quit&quot; nicht. Für das Beenden der Engine ist der Editor zuständig.</translation>
    </message>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>Plugin-Verwaltung des Editors</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;. Will use the default cache directory: &quot;%2&quot;.</source>
        <translation>In das Cache-Verzeichnis kann nicht geschrieben werden: &quot;%1&quot;. Stattdessen wird das Standard-Cache-Verzeichnis verwendet: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;.</source>
        <translation>In das Cache-Verzeichnis kann nicht geschrieben werden: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Initializing assets... %2%</source>
        <translation>Assets werden initialisiert... %2%</translation>
    </message>
    <message>
        <source>Assets Using This One</source>
        <translation>Assets, die dieses verwenden</translation>
    </message>
    <message>
        <source>World Nodes Using This One</source>
        <translation>Weltknoten, die dieses verwenden</translation>
    </message>
    <message>
        <source>Assets Used</source>
        <translation>Verwendete Assets</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Assets Ihres Projekts werden analysiert. Bitte warten.
Je nach Größe des Projekts kann dies einige Zeit dauern.</translation>
    </message>
    <message>
        <source>There are no selected assets.</source>
        <translation>Es sind keine Assets ausgewählt.</translation>
    </message>
    <message>
        <source>Select Asset To Replace</source>
        <translation>Ersatz-Asset auswählen</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Asset-Verweise ersetzen</translation>
    </message>
    <message>
        <source>Selected asset(s) will be permanently replaced in all other assets using them in this project.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Die ausgewählten Assets werden in allen anderen Assets dieses Projekts, die sie verwenden, dauerhaft ersetzt.
Möchten Sie wirklich fortfahren?
Diese Aktion kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Assets</translation>
    </message>
    <message>
        <source>Replacing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Assets Ihres Projekts werden ersetzt. Bitte warten.
Je nach Größe des Projekts kann dies einige Zeit dauern.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to create destination folder</source>
        <translation>Der Zielordner konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Build Folder is not empty. All the files it contains will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>Der Build-Ordner ist nicht leer. Alle darin enthaltenen Dateien werden endgültig gelöscht.
Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>Welt speichern</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before assembling the project?</source>
        <translation>Die aktuelle Welt enthält ungespeicherte Änderungen.
Möchten Sie sie speichern, bevor das Projekt erstellt wird?</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before exporting the project?</source>
        <translation>Die aktuelle Welt enthält ungespeicherte Änderungen.
Möchten Sie sie speichern, bevor das Projekt exportiert wird?</translation>
    </message>
    <message>
        <source>Project build successful</source>
        <translation>Projekt erfolgreich erstellt</translation>
    </message>
    <message>
        <source>All your C# components were built successfully.</source>
        <translation>Alle Ihre C#-Komponenten wurden erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Failed to build your project</source>
        <translation>Das Projekt konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Errors were detected while building some of your C# components. Click this message for details.</source>
        <translation>Beim Erstellen einiger Ihrer C#-Komponenten wurden Fehler festgestellt. Klicken Sie auf diese Meldung für Details.</translation>
    </message>
    <message>
        <source>A property with the specified name (%1) already exists in the project. Please try setting another name.</source>
        <translation>Eine Eigenschaft mit dem angegebenen Namen (%1) existiert bereits im Projekt. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Can&apos;t rename C# Component. The name (%1) is invalid. Please try setting another name.</source>
        <translation>Die C#-Komponente kann nicht umbenannt werden. Der Name (%1) ist ungültig. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>The Build Folder (%1) holds files that no build made. All of them will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>Der Build-Ordner (%1) enthält Dateien, die nicht von einem Build stammen. Sie alle werden endgültig gelöscht.
Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Failed to write to the destination folder (%1)</source>
        <translation>In den Zielordner (%1) konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The project&apos;s assets could not be read, so the editor has to close. The system may be short of memory: close programs you don&apos;t need and start the editor again; the log tells more.</source>
        <translation>Die Assets des Projekts konnten nicht gelesen werden, daher muss der Editor geschlossen werden. Dem System fehlt möglicherweise Arbeitsspeicher: Schließen Sie Programme, die Sie nicht brauchen, und starten Sie den Editor erneut; Näheres steht im Protokoll.</translation>
    </message>
</context>
<context>
    <name>LightBakingTool::ProgressWidget</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Baking light</source>
        <translation>Licht wird gebacken</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Vorbereitung</translation>
    </message>
</context>
<context>
    <name>LightBakingWidget</name>
    <message>
        <source>Light Baking</source>
        <translation>Licht-Baking</translation>
    </message>
    <message>
        <source>Whole World</source>
        <translation>Gesamte Welt</translation>
    </message>
    <message>
        <source>Selected Nodes</source>
        <translation>Ausgewählte Knoten</translation>
    </message>
    <message>
        <source>Bake:</source>
        <translation>Backen:</translation>
    </message>
    <message>
        <source>Stopping the bake...</source>
        <translation>Baking wird angehalten...</translation>
    </message>
    <message>
        <source>Waiting for the engine to bake lighting.</source>
        <translation>Warten, bis die Engine die Beleuchtung gebacken hat.</translation>
    </message>
    <message>
        <source>The bake has ended.</source>
        <translation>Das Baking ist beendet.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>Backen</translation>
    </message>
    <message>
        <source>Open a world to bake its lighting.</source>
        <translation>Öffnen Sie eine Welt, um ihre Beleuchtung zu backen.</translation>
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
        <translation>Max. Intensität</translation>
    </message>
</context>
<context>
    <name>MainExeFilesSource</name>
    <message>
        <source>Preparing main executable file.</source>
        <translation>Hauptprogrammdatei wird vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Erforderliche Datei existiert nicht (%1).</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>Pakete</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Add Asset Browser</source>
        <translation>Asset-Browser hinzufügen</translation>
    </message>
    <message>
        <source>Add Parameters</source>
        <translation>Parameter hinzufügen</translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation>Parameter anzeigen</translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation>Parameter ausblenden</translation>
    </message>
    <message>
        <source>Add Viewport</source>
        <translation>Viewport hinzufügen</translation>
    </message>
    <message>
        <source>Show Viewport</source>
        <translation>Viewport anzeigen</translation>
    </message>
    <message>
        <source>Hide Viewport</source>
        <translation>Viewport ausblenden</translation>
    </message>
    <message>
        <source>Engine Viewport</source>
        <translation>Engine-Viewport</translation>
    </message>
    <message>
        <source>Tracker</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>Reset Windows Layout</source>
        <translation>Fensteranordnung zurücksetzen</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>Build erstellen</translation>
    </message>
    <message>
        <source>Asset Cleaner</source>
        <translation>Asset-Bereinigung</translation>
    </message>
    <message>
        <source>Content Profiler</source>
        <translation>Inhaltsprofiler</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation>Randomizer</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Impostor-Erstellung</translation>
    </message>
    <message>
        <source>Light Baking</source>
        <translation>Licht-Baking</translation>
    </message>
    <message>
        <source>Video Grabber</source>
        <translation>Videoaufnahme</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MaterialEditor::MaterialGraphWindow</name>
    <message>
        <source>Material Graph - %1</source>
        <translation>Materialgraph - %1</translation>
    </message>
    <message>
        <source>Subgraphs:</source>
        <translation>Teilgraphen:</translation>
    </message>
    <message>
        <source>Output material:</source>
        <translation>Ausgabematerial:</translation>
    </message>
</context>
<context>
    <name>MeshAnimationsWidget</name>
    <message>
        <source>Frames: %1</source>
        <translation>Einzelbilder: %1</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Einzelbild %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutputDirRemover</name>
    <message>
        <source>Removing build output directory.</source>
        <translation>Build-Ausgabeordner wird entfernt.</translation>
    </message>
    <message>
        <source>[Build Tool] Refused to clear output directory (%1): %2</source>
        <translation>[Build Tool] Leeren des Ausgabeordners (%1) abgelehnt: %2</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t clear output directory (%1).</source>
        <translation>[Build Tool] Ausgabeordner (%1) kann nicht geleert werden.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create output directory (%1).</source>
        <translation>[Build Tool] Ausgabeordner (%1) kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>it holds files that no build made, and nobody confirmed that they may be deleted.</source>
        <translation>er enthält Dateien, die nicht von einem Build stammen, und niemand hat bestätigt, dass sie gelöscht werden dürfen.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t mark output directory (%1).</source>
        <translation>[Build Tool] Ausgabeordner (%1) kann nicht als Build-Ausgabe markiert werden.</translation>
    </message>
</context>
<context>
    <name>PackageExporter</name>
    <message>
        <source>[Package Export] can&apos;t read (%1) file.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path leaves the project folder or cannot be imported.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht exportiert werden: Ihr Pfad verlässt den Projektordner oder kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>[Package Export] Pay attention, this file is empty - (%1).</source>
        <translation>[Package Export] Achtung, diese Datei ist leer – (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) asset.</source>
        <translation>[Package Export] Das Asset (%1) kann nicht exportiert werden.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t finish (%1) file.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) asset.</source>
        <translation>[Package Export] Das Asset (%1) kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write into (%1), it is one of the exported files.</source>
        <translation>[Package Export] In (%1) kann nicht geschrieben werden, es ist eine der exportierten Dateien.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path is too long for a package.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht exportiert werden: Ihr Pfad ist für ein Paket zu lang.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t open (%1) file for writing: %2.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht zum Schreiben geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) file: %2.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>PackageImporter</name>
    <message>
        <source>Importing files</source>
        <translation>Dateien werden importiert</translation>
    </message>
</context>
<context>
    <name>PipelineCreator</name>
    <message>
        <source>[Build Tool] Plugin name refused (%1).</source>
        <translation>[Build Tool] Plugin-Name abgelehnt (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin name doesn&apos;t start with &quot;Korvane&quot; (%1).</source>
        <translation>[Build Tool] Plugin-Name beginnt nicht mit &quot;Korvane&quot; (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Folder path holds a backslash (%1).</source>
        <translation>[Build Tool] Ordnerpfad enthält einen umgekehrten Schrägstrich (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Folder doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Ordner existiert nicht (%1).</translation>
    </message>
</context>
<context>
    <name>PluginFilesSource</name>
    <message>
        <source>Preparing plugin files.</source>
        <translation>Plugin-Dateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin file not found (%1).</source>
        <translation>[Build Tool] Plugin-Datei nicht gefunden (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin dependency file not found (%1).</source>
        <translation>[Build Tool] Abhängigkeitsdatei des Plugins nicht gefunden (%1).</translation>
    </message>
</context>
<context>
    <name>PrecompileAllShadersPopupWidget</name>
    <message>
        <source>Turn Off Shaders Precompilation</source>
        <translation>Shader-Vorkompilierung ausschalten</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet das erzwungene Kompilieren aller Shader Ihres Projekts ein und aus.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNUNG!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Der Shader-Cache ist für optimale und stabile Leistung nötig. Ohne Cache-Erzeugung kommt es zur Laufzeit zu vielen Rucklern!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Leistungsmessungen ohne vollständig erzeugten Shader-Cache sind sinnlos!&lt;/p&gt;&lt;p&gt;Sie können diese Option vorübergehend ausschalten, müssen sie aber wieder einschalten, bevor Sie den fertigen Build an Ihre Kunden übergeben. Der Shader-Cache wird nur einmal erzeugt; ein bereits zwischengespeicherter Shader wird nicht erneut kompiliert.&lt;/p&gt;&lt;p&gt;Zusätzliche Shader-Cache-Erzeugung können Sie auch beim Erstellen des fertigen Builds im Werkzeug &lt;b&gt;Create Build&lt;/b&gt; einschalten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Compiling shaders:</source>
        <translation>Shader werden kompiliert:</translation>
    </message>
    <message>
        <source>Current material:</source>
        <translation>Aktuelles Material:</translation>
    </message>
    <message>
        <source>%1 material%2 remaining</source>
        <translation>%1 Material%2 übrig</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of the word material</comment>
        <translation>ien</translation>
    </message>
</context>
<context>
    <name>PrecompileShaders</name>
    <message>
        <source>Create Materials - %1%.</source>
        <translation>Materialien erstellen - %1%.</translation>
    </message>
    <message>
        <source>Shaders compilation - %1%.</source>
        <translation>Shader-Kompilierung - %1%.</translation>
    </message>
</context>
<context>
    <name>RandomizerWidget</name>
    <message>
        <source>Randomizer</source>
        <translation>Randomizer</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Versatz der ausgewählten Knoten entlang der X-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Versatz der ausgewählten Knoten entlang der X-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Versatz der ausgewählten Knoten entlang der Y-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Versatz der ausgewählten Knoten entlang der Y-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Versatz der ausgewählten Knoten entlang der Z-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Versatz der ausgewählten Knoten entlang der Z-Achse, in Einheiten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Drehwinkel der ausgewählten Knoten um die X-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größte Drehung der ausgewählten Knoten um die X-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Drehwinkel der ausgewählten Knoten um die Y-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größte Drehung der ausgewählten Knoten um die Y-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Drehwinkel der ausgewählten Knoten um die Z-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größte Drehung der ausgewählten Knoten um die Z-Achse, in Grad.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles uniform scale on and off.&lt;/p&gt;&lt;p&gt;When enabled a single scaling factor range will be used for all axes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet die einheitliche Skalierung ein und aus.&lt;/p&gt;&lt;p&gt;Eingeschaltet gilt ein einziger Bereich des Skalierungsfaktors für alle Achsen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Uniform scale</source>
        <translation>Einheitliche Skalierung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Skalierungsfaktor der ausgewählten Knoten entlang der X-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Skalierungsfaktor der ausgewählten Knoten entlang der X-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Skalierungsfaktor der ausgewählten Knoten entlang der Y-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Skalierungsfaktor der ausgewählten Knoten entlang der Y-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kleinster Skalierungsfaktor der ausgewählten Knoten entlang der Z-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Größter Skalierungsfaktor der ausgewählten Knoten entlang der Z-Achse.&lt;/p&gt;&lt;p&gt;Um ausgewählte Knoten zu verkleinern, geben Sie Werte im Bereich &lt;b&gt;[0;1)&lt;/b&gt; an&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles adding the specified nodes as &lt;em&gt;NodeReferences&lt;/em&gt; to the scene on and off.&lt;/p&gt;&lt;p&gt;When disabled, the replaced nodes will change their types to the types of the replacing nodes stored in the &lt;b&gt;*.node&lt;/b&gt; files.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet das Hinzufügen der angegebenen Knoten als &lt;em&gt;NodeReferences&lt;/em&gt; zur Szene ein und aus.&lt;/p&gt;&lt;p&gt;Ausgeschaltet nehmen die ersetzten Knoten die Typen der ersetzenden Knoten aus den &lt;b&gt;*.node&lt;/b&gt;-Dateien an.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Place Nodes as NodeReference</source>
        <translation>Knoten als NodeReference platzieren</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new &lt;b&gt;*.node&lt;/b&gt; or &lt;b&gt;*. mesh&lt;/b&gt; file to be used to replace selected nodes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Fügt eine neue &lt;b&gt;*.node&lt;/b&gt;- oder &lt;b&gt;*.mesh&lt;/b&gt;-Datei hinzu, die ausgewählte Knoten ersetzen soll.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Replace selected nodes with the ones taken randomly from the list above, having ther transformation parameters set randomly according to specified ranges for translation, rotation and scale.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ersetzt die ausgewählten Knoten durch zufällig aus der Liste oben gewählte, deren Transformation zufällig innerhalb der angegebenen Bereiche für Verschiebung, Drehung und Skalierung gesetzt wird.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
</context>
<context>
    <name>ResettableWidget</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>ScriptLauncherFilesSource</name>
    <message>
        <source>[Build Tool] The launcher script cannot pass the argument (%1).</source>
        <translation>[Build Tool] Das Startskript kann das Argument (%1) nicht übergeben.</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] System is unknown (%1).</source>
        <translation>[Build Tool] [Interner Fehler] Unbekanntes System (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] The launcher script cannot name the file (%1).</source>
        <translation>[Build Tool] Das Startskript kann die Datei (%1) nicht benennen.</translation>
    </message>
    <message>
        <source>Preparing Launcher files (script).</source>
        <translation>Launcher-Dateien werden vorbereitet (Skript).</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (script config).</source>
        <translation>[Build Tool] Temporäre Datei kann nicht erstellt werden (Skript-Konfiguration).</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Show tool tips</source>
        <translation>Tooltips anzeigen</translation>
    </message>
    <message>
        <source>Precompile all shaders</source>
        <translation>Alle Shader vorkompilieren</translation>
    </message>
    <message>
        <source>Advanced node view</source>
        <translation>Erweiterte Knotenansicht</translation>
    </message>
    <message>
        <source>Update while the editor is inactive</source>
        <translation>Auch bei inaktivem Editor aktualisieren</translation>
    </message>
    <message>
        <source>Reopen the last world at the next start</source>
        <translation>Zuletzt geöffnete Welt beim nächsten Start wieder öffnen</translation>
    </message>
    <message>
        <source>Editor cache folder</source>
        <translation>Cache-Ordner des Editors</translation>
    </message>
    <message>
        <source>Terrain cache folder</source>
        <translation>Terrain-Cache-Ordner</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Show help at startup</source>
        <translation>Hilfe beim Start anzeigen</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Assets</translation>
    </message>
    <message>
        <source>Import new files at start</source>
        <translation>Neue Dateien beim Start importieren</translation>
    </message>
    <message>
        <source>GPU texture compression</source>
        <translation>Texturkomprimierung auf der GPU</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Welt</translation>
    </message>
    <message>
        <source>Select created nodes</source>
        <translation>Erstellte Knoten auswählen</translation>
    </message>
    <message>
        <source>Extensions of your own text files in which asset references are looked for, separated by commas.</source>
        <translation>Erweiterungen Ihrer eigenen Textdateien, in denen nach Asset-Verweisen gesucht wird, durch Kommas getrennt.</translation>
    </message>
    <message>
        <source>Text file extensions</source>
        <translation>Textdateierweiterungen</translation>
    </message>
</context>
<context>
    <name>ShadersCompilationPopupWidget</name>
    <message>
        <source>Compiling Shaders</source>
        <translation>Shader werden kompiliert</translation>
    </message>
</context>
<context>
    <name>SoundFilesSource</name>
    <message>
        <source>Preparing a sound library.</source>
        <translation>Die Sound-Bibliothek wird vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] File not found (%1).</source>
        <translation>[Build Tool] Datei nicht gefunden (%1).</translation>
    </message>
</context>
<context>
    <name>TextureScreenDensityWidget</name>
    <message>
        <source>Below 0.5 texels per pixel</source>
        <translation>Unter 0,5 Texel pro Pixel</translation>
    </message>
    <message>
        <source>About 1 texel per pixel</source>
        <translation>Etwa 1 Texel pro Pixel</translation>
    </message>
    <message>
        <source>Above 2 texels per pixel</source>
        <translation>Über 2 Texel pro Pixel</translation>
    </message>
    <message>
        <source>Mip level 0</source>
        <translation>Mip-Stufe 0</translation>
    </message>
    <message>
        <source>Mip level 1</source>
        <translation>Mip-Stufe 1</translation>
    </message>
    <message>
        <source>Mip level 2</source>
        <translation>Mip-Stufe 2</translation>
    </message>
    <message>
        <source>Mip level 3</source>
        <translation>Mip-Stufe 3</translation>
    </message>
    <message>
        <source>Mip level 4 and above</source>
        <translation>Mip-Stufe 4 und höher</translation>
    </message>
    <message>
        <source>Texture Mip Levels</source>
        <translation>Textur-Mip-Stufen</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>Texturdichte auf dem Bildschirm</translation>
    </message>
</context>
<context>
    <name>ThumbnailsGenerationPopupWidget</name>
    <message>
        <source>Thumbnails Generation</source>
        <translation>Vorschaubilder werden erzeugt</translation>
    </message>
    <message>
        <source>Current Asset:</source>
        <translation>Aktuelles Asset:</translation>
    </message>
</context>
<context>
    <name>Tracker</name>
    <message>
        <source>Tracker</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Can&apos;t load track
</source>
        <translation>Spur kann nicht geladen werden
</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Clear tracks?</source>
        <translation>Spuren leeren?</translation>
    </message>
    <message>
        <source>Tracker - %1</source>
        <translation>Tracker – %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>UserFilesSource</name>
    <message>
        <source>Preparing user files.</source>
        <translation>Benutzerdateien werden vorbereitet.</translation>
    </message>
    <message>
        <source>[Build Tool] Rule skipped, its destination leaves the build folder (%1 -&gt; %2).</source>
        <translation>[Build Tool] Regel übersprungen, ihr Ziel liegt außerhalb des Build-Ordners (%1 -&gt; %2).</translation>
    </message>
    <message>
        <source>[Build Tool] Path (and/or wildcard) not recognized (%1).</source>
        <translation>[Build Tool] Pfad (und/oder Platzhalter) nicht erkannt (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] No files will be copied from this path (%1).</source>
        <translation>[Build Tool] Aus diesem Pfad werden keine Dateien kopiert (%1).</translation>
    </message>
</context>
<context>
    <name>VideoGrabberController</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error grabbing sequence: track not specified</source>
        <translation>Fehler bei der Sequenzaufnahme: keine Spur angegeben</translation>
    </message>
    <message>
        <source>Error grabbing sequence: failed to load track &quot;%1&quot;</source>
        <translation>Fehler bei der Sequenzaufnahme: Spur „%1“ konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>VideoGrabberForm</name>
    <message>
        <source>Video Grabber</source>
        <translation>Videoaufnahme</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a single screenshot.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Einen einzelnen Screenshot aufnehmen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Single shot</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a sequence of screenshots with the specified FPS according to the loaded &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Eine Folge von Screenshots mit der angegebenen Bildrate entlang der geladenen &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt;-Datei aufnehmen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>&lt;p&gt;Frame rate of the track animation to grab.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Bildrate der aufzunehmenden Spuranimation.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Spur</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to a &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pfad zu einer &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt;-Datei.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Tracker file</source>
        <translation>Spurdatei</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>&lt;p&gt;Camera, the viewport of which should be captured.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kamera, deren Ansicht aufgenommen wird.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Update the list of available cameras.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Liste der verfügbaren Kameras aktualisieren.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>&lt;p&gt;Warm up of the video grabber: the number of frames to skip before capturing the viewport.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Vorlauf der Videoaufnahme: die Anzahl der Frames, die vor der Aufnahme übersprungen werden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Output width.</source>
        <translation>Ausgabebreite.</translation>
    </message>
    <message>
        <source>Output height.</source>
        <translation>Ausgabehöhe.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset to the current viewport resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Auf die Auflösung der aktuellen Ansicht zurücksetzen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Anti-aliasing</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Anti-aliasing mode for the output image.&lt;/p&gt;
&lt;p&gt;The image is captured with the output resolution multiplied by the specified value (by 2 or 4) and then it is resized to the initial output resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Kantenglättung des Ausgabebildes.&lt;/p&gt;
&lt;p&gt;Das Bild wird mit der Ausgabeauflösung mal dem angegebenen Wert (2 oder 4) aufgenommen und dann auf die Ausgabeauflösung verkleinert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Output Files</source>
        <translation>Ausgabedateien</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Destination folder.</source>
        <translation>Zielordner.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>8 bit per channel</source>
        <translation>8 Bit pro Kanal</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles capturing of the transparent background of the scene on and off.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet die Aufnahme des transparenten Szenenhintergrunds ein und aus.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Background alpha mask</source>
        <translation>Alphamaske des Hintergrunds</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>16 bit per channel</source>
        <translation>16 Bit pro Kanal</translation>
    </message>
    <message>
        <source>File saved: %1
</source>
        <translation>Datei gespeichert: %1
</translation>
    </message>
    <message>
        <source>Sequence saved
</source>
        <translation>Sequenz gespeichert
</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot save file: %1</source>
        <translation>Datei kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Resolution settings are very high and driver can crash during capturing.</source>
        <translation>Die Auflösung ist sehr hoch, der Treiber kann während der Aufnahme abstürzen.</translation>
    </message>
    <message>
        <source>Proceed anyway?</source>
        <translation>Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>Speicherort</translation>
    </message>
</context>
<context>
    <name>VideoGrabberProgress</name>
    <message>
        <source>Grabbing...</source>
        <translation>Aufnahme läuft...</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 / %2 frames</source>
        <translation>%1 / %2 Frames</translation>
    </message>
</context>
<context>
    <name>VideoGrabberState</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Can&apos;t find &quot;%1&quot; player</source>
        <translation>Spieler „%1“ nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ViewportManager</name>
    <message>
        <source>Viewport %1</source>
        <translation>Viewport %1</translation>
    </message>
</context>
<context>
    <name>ViewportWindowScene</name>
    <message>
        <source>Lit</source>
        <translation>Beleuchtet</translation>
    </message>
    <message>
        <source>Light Meter</source>
        <translation>Lichtmesser</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>Texturdichte auf dem Bildschirm</translation>
    </message>
    <message>
        <source>Texture Screen Density (Mip Levels)</source>
        <translation>Texturdichte auf dem Bildschirm (Mip-Stufen)</translation>
    </message>
    <message numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n Knoten</numerusform>
            <numerusform>%n Knoten</numerusform>
        </translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Render Debug Mode</source>
        <translation>Render-Debugmodus</translation>
    </message>
    <message>
        <source>Frame World</source>
        <translation>Welt einpassen</translation>
    </message>
    <message>
        <source>Skinned Mesh Helpers</source>
        <translation>Hilfsobjekte für Skinned Meshes</translation>
    </message>
</context>
<context>
    <name>WindowsDefenderDisabler</name>
    <message>
        <source>This may be caused by Windows Defender (Microsoft Defender), do you want to disable Defender checks for the following paths?&lt;ul&gt;</source>
        <translation>Das kann an Windows Defender (Microsoft Defender) liegen. Möchten Sie die Defender-Prüfungen für die folgenden Pfade abschalten?&lt;ul&gt;</translation>
    </message>
    <message>
        <source>Editor startup takes too much time.</source>
        <translation>Der Start des Editors dauert zu lange.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>WorldControls</name>
    <message>
        <source>Save World As</source>
        <translation>Welt speichern unter</translation>
    </message>
    <message>
        <source>Worlds (*.world)</source>
        <translation>Welten (*.world)</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>Welt speichern</translation>
    </message>
    <message>
        <source>The world could not be saved to &quot;%1&quot;. The log tells why.</source>
        <translation>Die Welt konnte nicht unter „%1“ gespeichert werden. Der Grund steht im Protokoll.</translation>
    </message>
    <message>
        <source>The world &quot;%1&quot; has changes that are not saved.
Do you want to save them?</source>
        <translation>Die Welt „%1“ enthält ungespeicherte Änderungen.
Möchten Sie sie speichern?</translation>
    </message>
</context>
<context>
    <name>apps_utils::InterruptingImportSystem</name>
    <message>
        <source>Interruption. Some assets are not reimported/migrated.</source>
        <translation>Unterbrechung. Einige Assets wurden nicht neu importiert bzw. migriert.</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not migrated.</source>
        <translation>Unterbrechung. Einige Assets wurden nicht migriert.</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not reimported.</source>
        <translation>Unterbrechung. Einige Assets wurden nicht neu importiert.</translation>
    </message>
</context>
<context>
    <name>as::AssetManager</name>
    <message>
        <source>a link there has this name</source>
        <translation>ein Link dort trägt diesen Namen</translation>
    </message>
    <message>
        <source>a folder there has this name</source>
        <translation>ein Ordner dort trägt diesen Namen</translation>
    </message>
    <message>
        <source>another file there has this name</source>
        <translation>eine andere Datei dort trägt diesen Namen</translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation>die Datei oder ihr Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the name is longer than the file system takes</source>
        <translation>der Name ist länger, als das Dateisystem erlaubt</translation>
    </message>
    <message>
        <source>the file system refused it (see the log)</source>
        <translation>das Dateisystem hat es abgelehnt (siehe Protokoll)</translation>
    </message>
</context>
<context>
    <name>as::AssetOperationCheckerDefault</name>
    <message>
        <source>The selected assets will be deleted permanently. You cannot undo this action.</source>
        <translation>Die ausgewählten Assets werden endgültig gelöscht. Dieser Vorgang kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>as::AssetPickerDialog</name>
    <message>
        <source>Search by path</source>
        <translation>Nach Pfad suchen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>as::Browser</name>
    <message>
        <source>Asset Browser</source>
        <translation>Asset-Browser</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Show Who Uses</source>
        <translation>Verwendungen anzeigen</translation>
    </message>
    <message>
        <source>Show What Nodes Use</source>
        <translation>Verwendende Knoten anzeigen</translation>
    </message>
    <message>
        <source>Show What Assets Are Used</source>
        <translation>Verwendete Assets anzeigen</translation>
    </message>
    <message>
        <source>Replace Assets and Runtimes</source>
        <translation>Assets und Runtimes ersetzen</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>Als Paket exportieren</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>as::ProgressFormatter</name>
    <message>
        <source>Indexing</source>
        <translation>Indizieren</translation>
    </message>
    <message>
        <source>Validating</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Reimporting</source>
        <translation>Neu importieren</translation>
    </message>
    <message>
        <source>Applying parameters to</source>
        <translation>Parameter anwenden auf</translation>
    </message>
    <message>
        <source>Restoring</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Removing</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Migrating</source>
        <translation>Migrieren</translation>
    </message>
</context>
<context>
    <name>as_deps::DependencyWindow</name>
    <message>
        <source>Lost</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>No asset or file has this GUID.</source>
        <translation>Kein Asset und keine Datei hat diese GUID.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Changed since the search.</source>
        <translation>Seit der Suche geändert.</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>Weltknoten</translation>
    </message>
    <message>
        <source>Node ID %1</source>
        <translation>Knoten-ID %1</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Assets anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>Knoten anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Verwendete Assets anzeigen</translation>
    </message>
</context>
<context>
    <name>as_deps::NodesUsingThisOneWindow</name>
    <message>
        <source>World Nodes Using This One</source>
        <translation>Weltknoten, die dieses verwenden</translation>
    </message>
    <message>
        <source>The nodes of the open world that reference each asset.</source>
        <translation>Die Knoten der geöffneten Welt, die auf die einzelnen Assets verweisen.</translation>
    </message>
    <message>
        <source>No world is open: open a world to see which of its nodes use the assets.</source>
        <translation>Keine Welt ist geöffnet: Öffnen Sie eine Welt, um zu sehen, welche ihrer Knoten die Assets verwenden.</translation>
    </message>
    <message>
        <source>No node of the world uses it.</source>
        <translation>Kein Knoten der Welt verwendet es.</translation>
    </message>
</context>
<context>
    <name>as_deps::UsedWindow</name>
    <message>
        <source>Assets Used</source>
        <translation>Verwendete Assets</translation>
    </message>
    <message>
        <source>The assets and files that each asset references; lost references are marked.</source>
        <translation>Die Assets und Dateien, auf die jedes Asset verweist; verlorene Verweise sind markiert.</translation>
    </message>
    <message>
        <source>It uses nothing.</source>
        <translation>Es verwendet nichts.</translation>
    </message>
</context>
<context>
    <name>as_deps::UsingThisOneWindow</name>
    <message>
        <source>Assets Using This One</source>
        <translation>Assets, die dieses verwenden</translation>
    </message>
    <message>
        <source>The assets and files of the project that reference each asset.</source>
        <translation>Die Assets und Dateien des Projekts, die auf die einzelnen Assets verweisen.</translation>
    </message>
    <message>
        <source>Nothing uses it.</source>
        <translation>Nichts verwendet es.</translation>
    </message>
</context>
<context>
    <name>build::AssetListWindow</name>
    <message>
        <source>Check List</source>
        <translation>Prüfliste</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsModel</name>
    <message>
        <source>Force-Include List</source>
        <translation>Liste der erzwungenen Einbindungen</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Runtime</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsWidget</name>
    <message>
        <source>Add Line</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new line to the table below.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Fügt der Tabelle unten eine neue Zeile hinzu.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset the list back to its initial state&lt;/p&gt;</source>
        <translation>&lt;p&gt;Setzt die Liste auf ihren Ausgangszustand zurück&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check the list for possible mistakes and inconsistencies (the results are displayed in the &lt;b&gt;Check List&lt;/b&gt; window).&lt;/p&gt;&lt;p&gt;For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. But be careful, as checking only Runtime for &lt;b&gt;.png&lt;/b&gt; textures will result in ignoring the ones with the &lt;b&gt;Unchanged&lt;/b&gt; option enabled (i.e. having no runtime), they simply won&apos;t be included.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Prüft die Liste auf mögliche Fehler und Widersprüche (die Ergebnisse erscheinen im Fenster &lt;b&gt;Prüfliste&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Für jede Asset-Art in der Liste können Sie angeben, ob eine &lt;em&gt;Runtime&lt;/em&gt;- oder eine &lt;em&gt;Quell&lt;/em&gt;datei eingebunden wird. Aber Vorsicht: Wird für &lt;b&gt;.png&lt;/b&gt;-Texturen nur Runtime angehakt, werden diejenigen mit aktivierter Option &lt;b&gt;Unverändert&lt;/b&gt; (also ohne Runtime) übergangen und einfach nicht eingebunden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Remove Line</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>Remove Lines</source>
        <translation>Zeilen entfernen</translation>
    </message>
</context>
<context>
    <name>build::AssetsListModel</name>
    <message>
        <source>          [Source and Runtime]</source>
        <translation>          [Quelle und Runtime]</translation>
    </message>
    <message>
        <source>          [Source]</source>
        <translation>          [Quelle]</translation>
    </message>
    <message>
        <source>          [Source and it has a Runtime]</source>
        <translation>          [Quelle, hat aber eine Runtime]</translation>
    </message>
    <message>
        <source>          [Runtime]</source>
        <translation>          [Runtime]</translation>
    </message>
    <message>
        <source>          [No Runtime]</source>
        <translation>          [Keine Runtime]</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesModel</name>
    <message>
        <source>From (Absolute Path)</source>
        <translation>Von (absoluter Pfad)</translation>
    </message>
    <message>
        <source>To (Relative Path)</source>
        <translation>Nach (relativer Pfad)</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesWidget</name>
    <message>
        <source>Add Line</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>build::DiffFilesWidget</name>
    <message>
        <source>Output File Collision</source>
        <translation>Konflikt bei Ausgabedatei</translation>
    </message>
    <message>
        <source>You&apos;re trying to put two different source files to the same output file. </source>
        <translation>Sie versuchen, zwei verschiedene Quelldateien in dieselbe Ausgabedatei zu schreiben. </translation>
    </message>
    <message>
        <source>Please select the one you want to use.</source>
        <translation>Bitte wählen Sie die Datei, die verwendet werden soll.</translation>
    </message>
    <message>
        <source>First File</source>
        <translation>Erste Datei</translation>
    </message>
    <message>
        <source>Second File</source>
        <translation>Zweite Datei</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Use First</source>
        <translation>Erste verwenden</translation>
    </message>
    <message>
        <source>Use Second</source>
        <translation>Zweite verwenden</translation>
    </message>
</context>
<context>
    <name>build::PackExcludesWidget</name>
    <message>
        <source>Exclude Extensions</source>
        <translation>Ausgeschlossene Erweiterungen</translation>
    </message>
    <message>
        <source>Exclude Dirs</source>
        <translation>Ausgeschlossene Ordner</translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation>Ausgeschlossene Dateien</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>build::PathDelegate</name>
    <message>
        <source>Select file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>build::Presenter</name>
    <message>
        <source>Assembling files of your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Dateien Ihres Projekts werden zusammengestellt. Bitte warten.
Dieser Vorgang kann je nach Größe des Projekts einige Zeit dauern.</translation>
    </message>
    <message>
        <source>Build Error</source>
        <translation>Build-Fehler</translation>
    </message>
    <message>
        <source>Some error has happened during project assembling.
Please look at the Console window for more information.</source>
        <translation>Beim Zusammenstellen des Projekts ist ein Fehler aufgetreten.
Weitere Informationen finden Sie im Konsolenfenster.</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>Build erstellen</translation>
    </message>
</context>
<context>
    <name>build::Window</name>
    <message>
        <source>Create Build</source>
        <translation>Build erstellen</translation>
    </message>
    <message>
        <source>Common Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Launcher Default Settings</source>
        <translation>Standardeinstellungen des Launchers</translation>
    </message>
    <message>
        <source>Delete Unused Assets</source>
        <translation>Unbenutzte Assets entfernen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables to specify assets to be included in your final build. For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. &lt;/p&gt;&lt;p&gt;The Build tool scans all assets of the types specified as wildcards (including location) in the &lt;b&gt;Force-Include&lt;/b&gt; list (&lt;em&gt;*.world, *.cs, *.fbx, *.prop&lt;/em&gt;, etc.), automatically resolving all dependencies.&lt;/p&gt;&lt;p&gt;Thus, all assets in your project that are used by the assets of the specified types are collected and included in the final build.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Legt fest, welche Assets in den fertigen Build aufgenommen werden. Für jede Asset-Art in der Liste können Sie angeben, ob eine &lt;em&gt;Runtime&lt;/em&gt;- oder eine &lt;em&gt;Quell&lt;/em&gt;datei aufgenommen wird. &lt;/p&gt;&lt;p&gt;Das Build-Werkzeug durchsucht alle Assets der Arten, die in der Liste &lt;b&gt;Erzwungene Einbindung&lt;/b&gt; als Platzhaltermuster (samt Ort) angegeben sind (&lt;em&gt;*.world, *.cs, *.fbx, *.prop&lt;/em&gt; usw.), und löst alle Abhängigkeiten automatisch auf.&lt;/p&gt;&lt;p&gt;So werden alle Assets Ihres Projekts, die von den Assets der angegebenen Arten verwendet werden, gesammelt und in den fertigen Build aufgenommen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables adding user files to the build folder by filling in the table with two columns:&lt;ul&gt;&lt;li&gt;&lt;b&gt;From (Absolute Path)&lt;/b&gt; — an absolute path to a source file or folder. Folders can be specified using wildcards.&lt;/li&gt;&lt;li&gt;&lt;b&gt;To (Relative Path)&lt;/b&gt; — path to the destination folder relative to the &lt;b&gt;Build Folder&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Fügt dem Build-Ordner eigene Dateien hinzu; dazu wird die Tabelle mit zwei Spalten ausgefüllt:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Von (absoluter Pfad)&lt;/b&gt; — ein absoluter Pfad zu einer Quelldatei oder einem Ordner. Ordner können mit Platzhaltern angegeben werden.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Nach (relativer Pfad)&lt;/b&gt; — Pfad zum Zielordner relativ zum &lt;b&gt;Build-Ordner&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copy User Files</source>
        <translation>Eigene Dateien kopieren</translation>
    </message>
    <message>
        <source>Pack data files</source>
        <translation>Datendateien packen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create the final build for your project.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erstellt den fertigen Build Ihres Projekts.&lt;/p&gt;</translation>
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
        <translation>Build-Typ</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the build that defines which binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — optimized binaries without any additional debug info.&lt;/li&gt;&lt;li&gt;For the &lt;b&gt;Development&lt;/b&gt; build, two types of binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — optimized,  with Microprofile enabled&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — unoptimized, with debug information available&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Art des Builds; sie bestimmt, welche Binärdateien kopiert werden:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — optimierte Binärdateien ohne zusätzliche Debug-Informationen.&lt;/li&gt;&lt;li&gt;Für den &lt;b&gt;Development&lt;/b&gt;-Build werden zwei Arten von Binärdateien kopiert:&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — optimiert, mit aktiviertem Microprofile&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — nicht optimiert, mit Debug-Informationen&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Name of the output executable (or .bat/.sh file)</source>
        <translation>Name der erzeugten ausführbaren Datei (oder .bat/.sh-Datei)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the output folder where the build is going to be stored.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;ul&gt;&lt;li&gt;&lt;em&gt;Build folder shouldn&apos;t be inside your project&apos;s folder, as it may significantly increase its size.&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;Build folder should be empty; otherwise, its contents will be deleted.&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pfad zum Ausgabeordner, in dem der Build gespeichert wird.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis&lt;/b&gt;: &lt;ul&gt;&lt;li&gt;&lt;em&gt;Der Build-Ordner sollte nicht im Projektordner liegen, da er dessen Größe erheblich erhöhen kann.&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;Der Build-Ordner sollte leer sein; andernfalls wird sein Inhalt gelöscht.&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Build Folder</source>
        <translation>Build-Ordner</translation>
    </message>
    <message>
        <source>Default World</source>
        <translation>Standardwelt</translation>
    </message>
    <message>
        <source>&lt;p&gt;World to be loaded when the application is started.&lt;/p&gt;&lt;p&gt;If no world is selected, a black screen would be displayed when running the application.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Welt, die beim Start der Anwendung geladen wird.&lt;/p&gt;&lt;p&gt;Ist keine Welt gewählt, zeigt die Anwendung beim Start einen schwarzen Bildschirm.&lt;/p&gt;</translation>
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
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>Precision to be used</source>
        <translation>Zu verwendende Genauigkeit</translation>
    </message>
    <message>
        <source>&lt;p&gt;Set a custom icon for the application.&lt;/p&gt;&lt;p&gt;A square &lt;b&gt;.png&lt;/b&gt; image is expected.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Legt ein eigenes Symbol für die Anwendung fest.&lt;/p&gt;&lt;p&gt;Erwartet wird ein quadratisches &lt;b&gt;.png&lt;/b&gt;-Bild.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Application Icon</source>
        <translation>Anwendungssymbol</translation>
    </message>
    <message>
        <source>Precompile Shaders</source>
        <translation>Shader vorkompilieren</translation>
    </message>
    <message>
        <source>&lt;p&gt;Generate shaders for the current Video API.&lt;/p&gt;&lt;p&gt;Shader cache increases performance and reduces spikes and freezes in the application, which makes it very important for the release build.&lt;/p&gt;&lt;p&gt;If shaders have already been precompiled, enabling this option won&apos;t affect the build time.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erzeugt Shader für die aktuelle Video-API.&lt;/p&gt;&lt;p&gt;Der Shader-Cache steigert die Leistung und verringert Lastspitzen und Hänger der Anwendung; für den Release-Build ist er daher sehr wichtig.&lt;/p&gt;&lt;p&gt;Sind die Shader bereits vorkompiliert, verlängert diese Option die Build-Zeit nicht.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gui Based</source>
        <translation>Mit Oberfläche</translation>
    </message>
    <message>
        <source>.bat</source>
        <translation>.bat</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>&lt;p&gt;Launcher type:&lt;ul&gt;&lt;li&gt;&lt;b&gt;GUI-based&lt;/b&gt; — executable file with the &amp;lt;project_name&amp;gt; is created. Running this file opens the GUI with the default launcher settings.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Script&lt;/b&gt; — &amp;lt;project_name&amp;gt;.bat file (or .sh for Linux) containing the default launcher settings is created.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Art des Launchers:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Mit Oberfläche&lt;/b&gt; — eine ausführbare Datei &amp;lt;project_name&amp;gt; wird erstellt. Sie öffnet die Oberfläche mit den Standardeinstellungen des Launchers.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Skript&lt;/b&gt; — eine Datei &amp;lt;project_name&amp;gt;.bat (unter Linux .sh) mit den Standardeinstellungen des Launchers wird erstellt.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The image to be displayed in the launcher.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for GUI-based launcher only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Das im Launcher angezeigte Bild.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis&lt;/b&gt;: &lt;em&gt;nur für den Launcher mit Oberfläche verfügbar&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Banner Image</source>
        <translation>Bannerbild</translation>
    </message>
    <message>
        <source>Use OpenVR</source>
        <translation>OpenVR verwenden</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenVR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Aktivieren Sie dies, wenn Ihr Projekt für VR gedacht ist und OpenVR-Unterstützung benötigt.&lt;/p&gt;&lt;p&gt;Diese Option ermöglicht die Wahl des VR-Modus im Launcher der Anwendung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use Varjo</source>
        <translation>Varjo verwenden</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires Varjo HMD support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Aktivieren Sie dies, wenn Ihr Projekt für VR gedacht ist und Unterstützung für Varjo-Headsets benötigt.&lt;/p&gt;&lt;p&gt;Diese Option ermöglicht die Wahl des VR-Modus im Launcher der Anwendung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use OpenXR</source>
        <translation>OpenXR verwenden</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenXR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Aktivieren Sie dies, wenn Ihr Projekt für VR gedacht ist und OpenXR-Unterstützung benötigt.&lt;/p&gt;&lt;p&gt;Diese Option ermöglicht die Wahl des VR-Modus im Launcher der Anwendung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Application screen resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Bildschirmauflösung der Anwendung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Borderless Window</source>
        <translation>Rahmenloses Fenster</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>&lt;p&gt;Fullscreen mode selector for the application:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Disabled&lt;/b&gt; - application shall run in windowed mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Enabled&lt;/b&gt; - application shall run in fullscreen mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Borderless Window&lt;/b&gt; - application shall run in fullwindow mode, when an application window is rendered without decorations&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Vollbildmodus der Anwendung:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Deaktiviert&lt;/b&gt; - die Anwendung läuft im Fenster&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aktiviert&lt;/b&gt; - die Anwendung läuft im Vollbild&lt;/li&gt;&lt;li&gt;&lt;b&gt;Rahmenloses Fenster&lt;/b&gt; - die Anwendung läuft in einem bildschirmfüllenden Fenster ohne Rahmen&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binärdatei</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the binary to be selected by default in the launcher, if the selected build type is &lt;b&gt;Development&lt;/b&gt; build:&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — optimized binary with Microprofile enabled for performance check&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — unoptimized binary with debug information&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Art der Binärdatei, die im Launcher vorausgewählt ist, wenn der Build-Typ &lt;b&gt;Development&lt;/b&gt; ist:&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — optimierte Binärdatei mit aktiviertem Microprofile zur Leistungsprüfung&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — nicht optimierte Binärdatei mit Debug-Informationen&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Asserts</source>
        <translation>Assertions</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>Video-Debugging</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggling the debug context of the Graphics API.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for the Development build type only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet den Debug-Kontext der Grafik-API um.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis&lt;/b&gt;: &lt;em&gt;nur für den Build-Typ Development verfügbar&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Release App</source>
        <translation>Release-Anwendung</translation>
    </message>
    <message>
        <source>Development App</source>
        <translation>Development-Anwendung</translation>
    </message>
    <message>
        <source>Debug App</source>
        <translation>Debug-Anwendung</translation>
    </message>
    <message>
        <source>&lt;p&gt;Additional start-up command-line options.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Zusätzliche Befehlszeilenoptionen für den Start.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the binary to be run.&lt;/p&gt;&lt;p&gt;Defined automatically if the binary is in the &lt;b&gt;bin/&lt;/b&gt; folder. If it was moved elsewhere, the path to the file must be set manually.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pfad zur auszuführenden Binärdatei.&lt;/p&gt;&lt;p&gt;Wird automatisch bestimmt, wenn die Binärdatei im Ordner &lt;b&gt;bin/&lt;/b&gt; liegt. Wurde sie verschoben, muss der Pfad zur Datei von Hand gesetzt werden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>Der Build-Ordner kann nicht auf das aktuelle Datenverzeichnis oder eines seiner Unterverzeichnisse gesetzt werden.
Bitte wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Select destination path</source>
        <translation>Zielpfad auswählen</translation>
    </message>
    <message>
        <source>Select an executable file</source>
        <translation>Ausführbare Datei auswählen</translation>
    </message>
    <message>
        <source>(.png only)</source>
        <translation>(nur .png)</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerIgnoreListDialog</name>
    <message>
        <source>Ignore List</source>
        <translation>Ignorierliste</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>The ignore list has %1 lines, more than the %2 this window edits. Edit %3 in a text editor, or restore the defaults.</source>
        <translation>Die Ignorierliste hat %1 Zeilen, mehr als die %2, die dieses Fenster bearbeitet. Bearbeiten Sie %3 in einem Texteditor oder stellen Sie die Standardwerte wieder her.</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerWindow</name>
    <message>
        <source>Similar Assets</source>
        <translation>Ähnliche Assets</translation>
    </message>
    <message>
        <source>Cleaner</source>
        <translation>Bereinigung</translation>
    </message>
    <message>
        <source>Unused Assets</source>
        <translation>Unbenutzte Assets</translation>
    </message>
    <message>
        <source>Lost Assets</source>
        <translation>Verlorene Assets</translation>
    </message>
    <message>
        <source>Lost Runtimes</source>
        <translation>Verlorene Runtimes</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Check the project for lost and unused assets</source>
        <translation>Projekt auf verlorene und unbenutzte Assets prüfen</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>Zu prüfendes Zielverzeichnis wählen</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>Auswahl des Zielverzeichnisses zurücksetzen</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Ausgewählte löschen</translation>
    </message>
    <message>
        <source>Delete only those unused assets that are currently selected in the list below</source>
        <translation>Nur die unbenutzten Assets löschen, die in der Liste unten ausgewählt sind</translation>
    </message>
    <message>
        <source>Delete Listed</source>
        <translation>Aufgelistete löschen</translation>
    </message>
    <message>
        <source>Delete all unused assets contained in the list below</source>
        <translation>Alle unbenutzten Assets der Liste unten löschen</translation>
    </message>
    <message>
        <source>Show Ignore List...</source>
        <translation>Ignorierliste anzeigen...</translation>
    </message>
    <message>
        <source>&lt;p&gt;List of wildcards defining assets to be ignored by Cleaner.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;if names of certain assets to be used are generated in your code (e.g. string concatenation or otherwise), it is recommended to put such assets to a separate folder and add to ignore list. Otherwise they can be removed by Cleaner as unused ones since their names are not explicitly referred to.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Liste von Platzhaltermustern für Assets, die die Bereinigung übergeht.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis:&lt;/b&gt; &lt;em&gt;Werden die Namen bestimmter benötigter Assets in Ihrem Code erzeugt (z. B. durch Verketten von Zeichenketten), legen Sie diese Assets am besten in einen eigenen Ordner und nehmen ihn in die Ignorierliste auf. Sonst kann die Bereinigung sie als unbenutzt löschen, da ihre Namen nirgends ausdrücklich genannt werden.&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Delete only those lost runtimes that are currently selected in the list below</source>
        <translation>Nur die verlorenen Runtimes löschen, die in der Liste unten ausgewählt sind</translation>
    </message>
    <message>
        <source>Delete all lost runtimes contained in the list below</source>
        <translation>Alle verlorenen Runtimes der Liste unten löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Assets Ihres Projekts werden analysiert. Bitte warten.
Je nach Größe des Projekts kann dies einige Zeit dauern.</translation>
    </message>
</context>
<context>
    <name>cleaner::LostAssetsTableModel</name>
    <message>
        <source>Lost Asset</source>
        <translation>Verlorenes Asset</translation>
    </message>
    <message>
        <source>Asset File</source>
        <translation>Asset-Datei</translation>
    </message>
    <message>
        <source>Node Name</source>
        <translation>Knotenname</translation>
    </message>
</context>
<context>
    <name>cleaner::LostRuntimesTableModel</name>
    <message>
        <source>Runtime Path</source>
        <translation>Laufzeitpfad</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>Asset</translation>
    </message>
    <message>
        <source>Node name</source>
        <translation>Knotenname</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarFilter</name>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarTab</name>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Similarity Threshold(%)</source>
        <translation>Ähnlichkeitsschwelle (%)</translation>
    </message>
    <message>
        <source>Preview Resolution</source>
        <translation>Vorschauauflösung</translation>
    </message>
    <message>
        <source>Resolution Of Compared Images</source>
        <translation>Auflösung der verglichenen Bilder</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Ähnlichkeit</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>Zu prüfendes Zielverzeichnis wählen</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>Auswahl des Zielverzeichnisses zurücksetzen</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Assets anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>Weltknoten anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Verwendete Assets anzeigen</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Asset-Verweise ersetzen</translation>
    </message>
</context>
<context>
    <name>cleaner::UnusedAssetsTableModel</name>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Asset Type</source>
        <translation>Asset-Typ</translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>cs::Manager</name>
    <message>
        <source>The last C# compilation failed.</source>
        <translation>Die letzte C#-Kompilierung ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>depr::InspectorPrivate</name>
    <message>
        <source>Parameters %1</source>
        <translation>Parameter %1</translation>
    </message>
</context>
<context>
    <name>fs::EntryName</name>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>the name is &quot;.&quot; or &quot;..&quot;, which name folders</source>
        <translation>der Name ist &quot;.&quot; oder &quot;..&quot;, die Ordner bezeichnen</translation>
    </message>
    <message>
        <source>the name holds &quot;/&quot;, &quot;\&quot; or a null character, which would make it a path</source>
        <translation>der Name enthält &quot;/&quot;, &quot;\&quot; oder ein Nullzeichen, was ihn zu einem Pfad machen würde</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &quot;%2&quot;: %3.</source>
        <translation>%1 kann nicht in &quot;%2&quot; umbenannt werden: %3.</translation>
    </message>
</context>
<context>
    <name>mat::Presenter</name>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
</context>
<context>
    <name>pkg::ExportPackageWindow</name>
    <message>
        <source>Export Package</source>
        <translation>Paket exportieren</translation>
    </message>
    <message>
        <source>Add Files From Asset Browser</source>
        <translation>Dateien aus dem Asset-Browser hinzufügen</translation>
    </message>
    <message>
        <source>Add External Files</source>
        <translation>Externe Dateien hinzufügen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Include all dependent assets to the package (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Alle abhängigen Assets in das Paket aufnehmen (eine Textur, die ein Material verwendet, Materialien, die einem Objekt zugewiesen sind, usw.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis: &lt;/b&gt; &lt;em&gt;solche Assets sind in der Liste grün markiert&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Include &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color: %1;&quot;&gt;Abhängigkeiten&lt;/span&gt; einschließen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Collapse folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ordner einklappen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Expand folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ordner ausklappen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Load Preset</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Total size of all assets to be exported to the package.</source>
        <translation>Gesamtgröße aller Assets, die in das Paket exportiert werden.</translation>
    </message>
    <message>
        <source>Export selected assets to the package.</source>
        <translation>Ausgewählte Assets in das Paket exportieren.</translation>
    </message>
    <message>
        <source>Package files (%1)</source>
        <translation>Paketdateien (%1)</translation>
    </message>
    <message>
        <source>Save Package as</source>
        <translation>Paket speichern unter</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>Größe der ausgewählten Assets: %1</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle ausklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle einklappen</translation>
    </message>
    <message>
        <source>Load Package Preset</source>
        <translation>Paketvorlage laden</translation>
    </message>
    <message>
        <source>Save Package Preset as</source>
        <translation>Paketvorlage speichern unter</translation>
    </message>
    <message>
        <source>Package Preset files (*.%1)</source>
        <translation>Paketvorlagen-Dateien (*.%1)</translation>
    </message>
</context>
<context>
    <name>pkg::ImportPackageWindow</name>
    <message>
        <source>Import Package (%1)</source>
        <translation>Paket importieren (%1)</translation>
    </message>
    <message>
        <source>The path is not inside the project.</source>
        <translation>Der Pfad liegt nicht im Projekt.</translation>
    </message>
    <message>
        <source>will be renamed as &apos;%1&apos; to resolve name collision.</source>
        <translation>wird in „%1“ umbenannt, um den Namenskonflikt aufzulösen.</translation>
    </message>
    <message>
        <source>The same asset is found in the project.</source>
        <translation>Dasselbe Asset ist bereits im Projekt vorhanden.</translation>
    </message>
    <message>
        <source>Asset with the same Source Runtime GUID is found in the project.</source>
        <translation>Im Projekt gibt es ein Asset mit derselben Source-Runtime-GUID.</translation>
    </message>
    <message>
        <source>Asset with the same Runtime GUID is found in the project.</source>
        <translation>Im Projekt gibt es ein Asset mit derselben Runtime-GUID.</translation>
    </message>
    <message>
        <source>The specified target mount point is read-only.</source>
        <translation>Der angegebene Ziel-Mountpunkt ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>An editor plug-in runs code when the editor starts. It is imported only when you check it yourself.</source>
        <translation>Ein Editor-Plug-in führt beim Start des Editors Code aus. Es wird nur importiert, wenn Sie es selbst anhaken.</translation>
    </message>
    <message>
        <source>editor plug-in: runs code when the editor starts</source>
        <translation>Editor-Plug-in: führt beim Start des Editors Code aus</translation>
    </message>
    <message>
        <source>&lt;p&gt;Import all dependent assets for the ones that are selected (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Alle Assets importieren, von denen die ausgewählten abhängen (eine von einem Material verwendete Textur, einem Objekt zugewiesene Materialien usw.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Hinweis: &lt;/b&gt; &lt;em&gt;solche Assets sind in der Liste grün markiert&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Force Import &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color: %1;&quot;&gt;Abhängigkeiten&lt;/span&gt; erzwungen importieren</translation>
    </message>
    <message>
        <source>Total size of all assets to be imported from the package.</source>
        <translation>Gesamtgröße aller Assets, die aus dem Paket importiert werden.</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>Paket importieren</translation>
    </message>
    <message>
        <source>Import selected assets from the package.</source>
        <translation>Ausgewählte Assets aus dem Paket importieren.</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>Größe der ausgewählten Assets: %1</translation>
    </message>
    <message>
        <source>The project&apos;s disk is not ready for operation.</source>
        <translation>Das Laufwerk des Projekts ist nicht betriebsbereit.</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>Nicht genügend Speicherplatz. Verfügbar: %1.</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle ausklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle einklappen</translation>
    </message>
    <message>
        <source>The path is too long.</source>
        <translation>Der Pfad ist zu lang.</translation>
    </message>
    <message>
        <source>%1 is a link that leads out of the data folder.</source>
        <translation>%1 ist ein Link, der aus dem Datenordner hinausführt.</translation>
    </message>
</context>
<context>
    <name>pkg::PackagePresenter</name>
    <message>
        <source>Select Packages To Import</source>
        <translation>Zu importierende Pakete auswählen</translation>
    </message>
    <message>
        <source>Assets (*.zpackage)</source>
        <translation>Assets (*.zpackage)</translation>
    </message>
    <message>
        <source>Import Package (%1)</source>
        <translation>Paket importieren (%1)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open %1 file as package.&lt;/p&gt;&lt;p&gt;Possible causes:&lt;br&gt;-The package version is not supported by the current SDK version.&lt;br&gt;-The package is corrupted.&lt;br&gt;-The file is not a package.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Datei %1 kann nicht als Paket geöffnet werden.&lt;/p&gt;&lt;p&gt;Mögliche Ursachen:&lt;br&gt;-Die Paketversion wird von der aktuellen SDK-Version nicht unterstützt.&lt;br&gt;-Das Paket ist beschädigt.&lt;br&gt;-Die Datei ist kein Paket.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>Paket exportieren</translation>
    </message>
    <message>
        <source>Package preset: preset path and package path is equal.</source>
        <translation>Package preset: Pfad der Vorlage und Pfad des Pakets sind gleich.</translation>
    </message>
    <message>
        <source>Package preset: %1</source>
        <translation>Package preset: %1</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find file &quot;%1&quot;</source>
        <translation>Package preset: Datei &quot;%1&quot; nicht gefunden</translation>
    </message>
    <message>
        <source>Package preset: there are no used assets or files in the &quot;%1&quot; preset.</source>
        <translation>Package preset: Die Vorlage &quot;%1&quot; enthält keine verwendeten Assets oder Dateien.</translation>
    </message>
    <message>
        <source>Package preset: dependencies walker failed.</source>
        <translation>Package preset: Die Suche nach Abhängigkeiten ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Dependencies finding</source>
        <translation>Abhängigkeiten werden gesucht</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset dependency &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: Asset-Abhängigkeit &quot;%1&quot; für den Pfad &quot;%2&quot; nicht gefunden</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: Asset &quot;%1&quot; für den Pfad &quot;%2&quot; nicht gefunden</translation>
    </message>
    <message>
        <source>Package creating</source>
        <translation>Paket wird erstellt</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Assets Ihres Projekts werden analysiert. Bitte warten.
Je nach Größe des Projekts kann dies einige Zeit dauern.</translation>
    </message>
    <message>
        <source>Export As Package</source>
        <translation>Als Paket exportieren</translation>
    </message>
    <message>
        <source>Select Assets</source>
        <translation>Assets auswählen</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>Dateien auswählen</translation>
    </message>
    <message>
        <source>Exporting assets from your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Die Assets Ihres Projekts werden exportiert. Bitte warten.
Je nach Größe des Projekts kann dies einige Zeit dauern.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported because the disk &quot;%2&quot; is not ready for operation.</source>
        <translation>Das Paket &quot;%1&quot; kann nicht exportiert werden, da das Laufwerk &quot;%2&quot; nicht betriebsbereit ist.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be exported, there is not enough disk space.</source>
        <translation>Das Paket &quot;%1&quot; konnte nicht exportiert werden, es ist nicht genügend Speicherplatz vorhanden.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported: the project&apos;s analysis did not finish, so %2 of the checked assets are unknown to it. Let the analysis finish and try again.</source>
        <translation>Das Paket &quot;%1&quot; kann nicht exportiert werden: Die Analyse des Projekts wurde nicht abgeschlossen, daher sind ihr %2 der ausgewählten Assets unbekannt. Lassen Sie die Analyse abschließen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The packages cannot be copied because the disk &quot;%1&quot; is not ready for operation.</source>
        <translation>Die Pakete können nicht kopiert werden, da das Laufwerk &quot;%1&quot; nicht betriebsbereit ist.</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>Nicht genügend Speicherplatz. Verfügbar: %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;All the selected assets from the package were successfully imported.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Alle ausgewählten Assets des Pakets wurden erfolgreich importiert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Assets from the package were imported. Some of the assets were skipped due to errors (see the Console for details).</source>
        <translation>Die Assets des Pakets wurden importiert. Einige Assets wurden wegen Fehlern übersprungen (Einzelheiten in der Konsole).</translation>
    </message>
    <message>
        <source>&lt;p&gt;No assets were imported from the package due to errors (see the Console for details).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Wegen Fehlern wurden keine Assets aus dem Paket importiert (Einzelheiten in der Konsole).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Your package seems to contain a plugin for KorvaneEditor, to ensure its proper operation the Editor should be restarted.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ihr Paket enthält offenbar ein Plug-in für KorvaneEditor. Damit es richtig funktioniert, sollte der Editor neu gestartet werden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Plugins that the Editor loads at its next start:&lt;br&gt;%1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Plug-ins, die der Editor beim nächsten Start lädt:&lt;br&gt;%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Importing Package</source>
        <translation>Paket wird importiert</translation>
    </message>
    <message>
        <source>Copying assets to your project. Please wait.
This process may take some time depending on the package size.</source>
        <translation>Die Assets werden in Ihr Projekt kopiert. Bitte warten.
Je nach Größe des Pakets kann dies einige Zeit dauern.</translation>
    </message>
    <message>
        <source>Package Import</source>
        <translation>Paketimport</translation>
    </message>
    <message>
        <source>The package could not be imported; the project was left as it was (see the Console for details).</source>
        <translation>Das Paket konnte nicht importiert werden; das Projekt blieb unverändert (Einzelheiten in der Konsole).</translation>
    </message>
    <message>
        <source>I Will Close Editor Later</source>
        <translation>Ich schließe den Editor später</translation>
    </message>
    <message>
        <source>Close Editor Now</source>
        <translation>Editor jetzt schließen</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled; the older file was kept.</source>
        <translation>Der Export des Pakets &quot;%1&quot; wurde abgebrochen; die ältere Datei wurde beibehalten.</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled.</source>
        <translation>Der Export des Pakets &quot;%1&quot; wurde abgebrochen.</translation>
    </message>
    <message>
        <source>see the Console for details</source>
        <translation>Einzelheiten in der Konsole</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2. The older file was kept.</source>
        <translation>Das Paket &quot;%1&quot; konnte nicht geschrieben werden: %2. Die ältere Datei wurde beibehalten.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2.</source>
        <translation>Das Paket &quot;%1&quot; konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Presenter</name>
    <message>
        <source>Add-on deleted successfully</source>
        <translation>Add-on erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>All add-on files were deleted successfully.</source>
        <translation>Alle Dateien des Add-ons wurden erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Not all files have been deleted</source>
        <translation>Nicht alle Dateien wurden gelöscht</translation>
    </message>
    <message>
        <source>Click this message for details.</source>
        <translation>Klicken Sie auf diese Meldung, um Details zu sehen.</translation>
    </message>
    <message>
        <source>Failed to delete add-on</source>
        <translation>Add-on konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Add-on unlinked successfully</source>
        <translation>Add-on-Verknüpfung erfolgreich gelöst</translation>
    </message>
    <message>
        <source>All add-on files were unlinked successfully.</source>
        <translation>Die Verknüpfung aller Add-on-Dateien wurde erfolgreich gelöst.</translation>
    </message>
    <message>
        <source>Failed to unlink add-on</source>
        <translation>Add-on-Verknüpfung konnte nicht gelöst werden</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Window</name>
    <message>
        <source>Cratehold Package History</source>
        <translation>Cratehold-Paketverlauf</translation>
    </message>
    <message>
        <source>Imported Packages</source>
        <translation>Importierte Pakete</translation>
    </message>
    <message>
        <source>File Hierarchy</source>
        <translation>Dateihierarchie</translation>
    </message>
    <message>
        <source>Unlink Files From Package</source>
        <translation>Dateien vom Paket lösen</translation>
    </message>
    <message>
        <source>Delete Package With Files</source>
        <translation>Paket mit Dateien löschen</translation>
    </message>
    <message>
        <source>Assets and Files Size: %1</source>
        <translation>Größe der Assets und Dateien: %1</translation>
    </message>
    <message>
        <source>Some assets from the selected package are inside the read-only mount.
Proceed anyway?
</source>
        <translation>Einige Assets des ausgewählten Pakets liegen in einem schreibgeschützten Mount.
Trotzdem fortfahren?
</translation>
    </message>
    <message>
        <source>All files will be permanently unlinked from the selected package.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Die Verknüpfung aller Dateien mit dem ausgewählten Paket wird dauerhaft gelöst.
Möchten Sie wirklich fortfahren?
Diese Aktion kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>All files from the selected package will be permanently deleted.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Alle Dateien des ausgewählten Pakets werden dauerhaft gelöscht.
Möchten Sie wirklich fortfahren?
Diese Aktion kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>plugins::PluginPresenter</name>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>Plugin-Verwaltung des Editors</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>Plugin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>prof::Filter</name>
    <message>
        <source>Viewport</source>
        <translation>Viewport</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Schnitttest</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>Physik-Schnitttest</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>Kollision</translation>
    </message>
    <message>
        <source>Sound Occlusion</source>
        <translation>Schallverdeckung</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Filter By Mask</source>
        <translation>Nach Maske filtern</translation>
    </message>
</context>
<context>
    <name>prof::SurfaceProfiler</name>
    <message>
        <source>Location</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>Aus dem Viewport</translation>
    </message>
    <message>
        <source>From World</source>
        <translation>Aus der Welt</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>prof::Treemap</name>
    <message>
        <source>Group By</source>
        <translation>Gruppieren nach</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Collapse the same</source>
        <translation>Gleiche zusammenfassen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
</context>
<context>
    <name>prof::Window</name>
    <message>
        <source>Content Profiler</source>
        <translation>Inhaltsprofiler</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Oberflächen</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
</context>
<context>
    <name>prop::AssetRequests</name>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Assets anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>Knoten anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Verwendete Assets anzeigen</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Asset-Verknüpfungen ersetzen</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>Als Paket exportieren</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
</context>
<context>
    <name>prop::Fields</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Übergeordnet</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Mesh</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Oberflächen</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Runtimes</source>
        <translation>Runtimes</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>primär</translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation>Importparameter</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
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
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>prop::Presenter</name>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
</context>
<context>
    <name>renamer::Presenter</name>
    <message>
        <source>World Nodes</source>
        <translation>Weltknoten</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Assets</translation>
    </message>
    <message>
        <source>Add a number</source>
        <translation>Nummer anhängen</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
    <message>
        <source>Rename:</source>
        <translation>Umbenennen:</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Präfix:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Suffix:</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>sh::ShortcutManager</name>
    <message>
        <source>LMB</source>
        <translation>LMT</translation>
    </message>
    <message>
        <source>RMB</source>
        <translation>RMT</translation>
    </message>
    <message>
        <source>MMB</source>
        <translation>MMT</translation>
    </message>
    <message>
        <source>Mouse 4</source>
        <translation>Maustaste 4</translation>
    </message>
    <message>
        <source>Wheel Up</source>
        <translation>Mausrad hoch</translation>
    </message>
    <message>
        <source>Wheel Down</source>
        <translation>Mausrad runter</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>Mausrad links</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>Mausrad rechts</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>Flug</translation>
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
        <translation>nicht belegt</translation>
    </message>
</context>
<context>
    <name>tools::LightBakingToolWidget</name>
    <message>
        <source>Light Baking Options</source>
        <translation>Licht-Baking-Optionen</translation>
    </message>
    <message>
        <source>Stop Baking</source>
        <translation>Baking anhalten</translation>
    </message>
    <message>
        <source>Bake Lighting</source>
        <translation>Beleuchtung backen</translation>
    </message>
</context>
<context>
    <name>tools::ToolBarManager</name>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
</context>
<context>
    <name>tprof::TexturesModel</name>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Video Memory</source>
        <translation>Grafikspeicher</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
</context>
<context>
    <name>tprof::Window</name>
    <message>
        <source>Texture Profiler</source>
        <translation>Textur-Profiler</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>From Video Memory</source>
        <translation>Aus dem Videospeicher</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>Aus dem Viewport</translation>
    </message>
    <message>
        <source>&lt;p&gt;Defines which textures are to be listed:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;From Video Memory&lt;/b&gt; — lists only the textures that are currently loaded to the video memory&lt;/li&gt;&lt;li&gt;&lt;b&gt;From Viewport&lt;/b&gt; — lists only the textures displayed in the Editor viewport at the moment&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Legt fest, welche Texturen aufgelistet werden:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Aus dem Videospeicher&lt;/b&gt; — nur die Texturen, die gerade in den Videospeicher geladen sind&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aus dem Viewport&lt;/b&gt; — nur die Texturen, die gerade im Viewport des Editors zu sehen sind&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Display Core Assets</source>
        <translation>Core-Assets anzeigen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables or disables displaying of assets from the &lt;b&gt;core&lt;/b&gt; folder.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Schaltet die Anzeige von Assets aus dem Ordner &lt;b&gt;core&lt;/b&gt; ein oder aus.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh the list of textures</source>
        <translation>Liste der Texturen aktualisieren</translation>
    </message>
    <message>
        <source>Group By</source>
        <translation>Gruppieren nach</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Postfix</source>
        <translation>Postfix</translation>
    </message>
    <message>
        <source>Texture Preset</source>
        <translation>Textur-Preset</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Dateiendung</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Assets anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>Welt-Nodes anzeigen, die dieses verwenden</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Verwendete Assets anzeigen</translation>
    </message>
</context>
<context>
    <name>widgets::PlaceholderText</name>
    <message>
        <source>This tool is not available in this version of the editor.</source>
        <translation>Dieses Werkzeug ist in dieser Version des Editors nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>world::Presenter</name>
    <message>
        <source>Nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
</context>
</TS>
