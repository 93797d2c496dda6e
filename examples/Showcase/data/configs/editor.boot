<boot version="2.19.0.3">
	<param name="window_title">Showcase</param>
	<param name="window_icon_path"></param>
	<param name="editor_script">editor2/editor.ypk</param>
	<param name="editor_cache">editor.cache</param>
	<param name="materials_loading_mode">0</param>
</boot>
