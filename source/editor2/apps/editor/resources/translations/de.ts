<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BuildTool</name>
    <message>
        <source>Build Folder cannot be set to the current data directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the project directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s application directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s cache directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the SDK directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the home directory (%1) or a directory that contains it.
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Folder cannot be set to a file system root (%1).
Please choose another location.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Operation Not Possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EngineInfo</name>
    <message>
        <source>[Build Tool] EngineInfo. Cannot detect a build configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Executor</name>
    <message>
        <source>Post-processing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <source>Open the documentation page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Materials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Asset Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Viewport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Viewport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Viewport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine Viewport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Windows Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Cleaner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Profiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light Baking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Grabber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackageImporter</name>
    <message>
        <source>Importing files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorldControls</name>
    <message>
        <source>Save World As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worlds (*.world)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save World</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The world could not be saved to &quot;%1&quot;. The log tells why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The world &quot;%1&quot; has changes that are not saved.
Do you want to save them?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>apps_utils::InterruptingImportSystem</name>
    <message>
        <source>Interruption. Some assets are not reimported/migrated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interruption. Some assets are not migrated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interruption. Some assets are not reimported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>as::AssetManager</name>
    <message>
        <source>Indexing assets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>as::AssetOperationCheckerDefault</name>
    <message>
        <source>The selected assets will be deleted permanently. You cannot undo this action.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>build::DiffFilesWidget</name>
    <message>
        <source>Output File Collision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re trying to put two different source files to the same output file. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the one you want to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Second</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
