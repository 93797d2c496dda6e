// Generated into a hidden folder: never scanned for names.
const char *const OnlyHere = "hidden_quoted/only_hidden.mat";
