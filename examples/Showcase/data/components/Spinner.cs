// Turns its node around the up axis at a steady rate.
public class Spinner : Component
{
	public float degreesPerSecond = 90.0f;

	private void Update()
	{
		node.Rotate(0.0f, 0.0f, degreesPerSecond * Game.IFps);
	}
}
