"""The parts of make-sounds: reading recipes, rendering their layers, and handling samples."""
