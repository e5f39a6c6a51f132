// Procedural pictures and sounds live in this folder.
