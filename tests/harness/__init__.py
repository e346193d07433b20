"""What the end-to-end tests, the sound tests and the sound benchmark share: a private X
session (Xvfb with openbox) and X input and pictures over a connection of our own, private
sound servers with a recorded null sink and the analysis of what they recorded, a program's
process tree, and where both programs' controls stand on the screen.

Only the Python standard library and command-line tools: the tests run on a bare Python.
Imported as `harness` with the tests/ folder on PYTHONPATH (CTest sets it).
"""
