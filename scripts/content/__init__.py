"""Generators of content/ files. Each module's generate() returns {path under content/: JSON}."""
