<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>Verweise werden ersetzt</translation>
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
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
