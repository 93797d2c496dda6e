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
        <source>Normal map</source>
        <translation>Normal Map</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Impostor-Erstellung</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Texture size:</source>
        <translation>Texturgröße:</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Frames:</translation>
    </message>
    <message>
        <source>The impostor baker is not available in this version of the editor.</source>
        <translation>Der Impostor-Baker ist in dieser Version des Editors nicht verfügbar.</translation>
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
    <name>KorvaneEditor</name>
    <message>
        <source>KorvaneEditor Crash</source>
        <translation>Absturz von KorvaneEditor</translation>
    </message>
    <message>
        <source>Unfortunately, KorvaneEditor has crashed, we are sorry for the inconvenience caused.
A crash dump has been saved to:
%1

Do you want to open the crash dump folder?</source>
        <translation>KorvaneEditor ist leider abgestürzt. Wir bitten die Unannehmlichkeiten zu entschuldigen.
Ein Absturzabbild wurde gespeichert unter:
%1

Möchten Sie den Ordner des Absturzabbilds öffnen?</translation>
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
        <source>[Package Export] can&apos;t open (%1) file for writing.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t remove (%1) file.</source>
        <translation>[Package Export] Die Datei (%1) kann nicht entfernt werden.</translation>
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
        <source>Precompiling all shaders</source>
        <translation>Alle Shader werden vorkompiliert</translation>
    </message>
    <message>
        <source>Turn Off Precompiling</source>
        <translation>Vorkompilierung ausschalten</translation>
    </message>
    <message>
        <source>Shaders left: %1</source>
        <translation>Verbleibende Shader: %1</translation>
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
        <source>Compiling shaders</source>
        <translation>Shader werden kompiliert</translation>
    </message>
    <message>
        <source>The picture may be incomplete until they are ready.</source>
        <translation>Bis sie fertig sind, kann das Bild unvollständig sein.</translation>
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
        <source>Generating thumbnails</source>
        <translation>Miniaturansichten werden erzeugt</translation>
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
        <source>Indexing assets</source>
        <translation>Assets werden indiziert</translation>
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
        <source>Create Build</source>
        <translation>Build erstellen</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Projektname:</translation>
    </message>
    <message>
        <source>Build folder:</source>
        <translation>Build-Ordner:</translation>
    </message>
    <message>
        <source>Start world:</source>
        <translation>Startwelt:</translation>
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
</context>
<context>
    <name>cleaner::CleanerWindow</name>
    <message>
        <source>Asset Cleaner</source>
        <translation>Asset-Bereinigung</translation>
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
